#pragma once

#include "engine/effects/StereoBlock.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

namespace vispel {

/// The compiled-in response of each room, by room index.
inline constexpr std::array RoomImpulseTable{"Studio_wav",     "Bedroom_wav",    "Booth_wav",
                                             "MetalSpace_wav", "Reflective_wav", "SmallLibrary_wav",
                                             "Boomy_wav",      "Trashy_wav",     "Workshop_wav"};

/// Convolves with one of the nine rooms, without latency. All nine are kept ready, so that choosing one loads nothing.
class RoomStage {
public:
    static constexpr int roomCount = static_cast<int>(RoomImpulseTable.size());

    /// Starts the one loader thread that the rooms share.
    RoomStage();

    /// Call while audio is stopped. The first call loads the responses, so that the very next block has its room.
    void prepare(double sampleRateHz, int maximumBlockSize);

    /// Audio thread. The next block starts from silence.
    void reset() noexcept { soundingRoom = nullptr; }

    /// Audio thread, after `prepare`. Replaces a block of any length by the room's sound alone. A room other than that
    /// of the block before starts from silence; an index outside the table means room 0.
    void process(int roomIndex, StereoBlock block) noexcept;

private:
    juce::dsp::ConvolutionMessageQueue loader;
    std::array<std::unique_ptr<juce::dsp::Convolution>, roomCount> rooms;
    juce::dsp::Convolution* soundingRoom = nullptr;
    std::size_t sliceLength = 1;
};

} // namespace vispel
