#pragma once

#include "engine/effects/StereoBlock.h"
#include "engine/effects/reverb/ReverbDelayLine.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

namespace vispel {

/// A room's compiled-in response, and the name that the window gives it.
struct RoomRow {
    const char* resource;
    const char* label;
};

/// By room index, which states store.
inline constexpr auto RoomImpulseTable = std::to_array<RoomRow>({
    {"Studio_wav", "Studio"},
    {"Bedroom_wav", "Bedroom"},
    {"Booth_wav", "Booth"},
    {"MetalSpace_wav", "Metal Space"},
    {"Reflective_wav", "Reflective"},
    {"SmallLibrary_wav", "Rural Library"},
    {"Boomy_wav", "Boomy"},
    {"Trashy_wav", "Garage"},
    {"Workshop_wav", "Workshop"},
});

/// Convolves with one of the nine rooms, without latency. All nine are kept ready, so that choosing one loads nothing.
class RoomStage {
public:
    static constexpr int roomCount = static_cast<int>(RoomImpulseTable.size());

    /// Starts the one loader thread that the rooms share.
    RoomStage();

    /// Call while audio is stopped. Lays every response out for the rate, so that the very next block has its room.
    void prepare(double sampleRateHz, int maximumBlockSize);

    /// Audio thread. The next block starts from silence.
    void reset() noexcept { soundingRoom = nullptr; }

    /// Audio thread, after `prepare`. Replaces a block of any length by the room's sound alone. A room other than that
    /// of the block before starts from silence; an index outside the table means room 0.
    void process(int roomIndex, StereoBlock block) noexcept;

private:
    /// A stretch of a response after the first, convolved with a latency that the input's delay takes up.
    struct LatePart {
        std::unique_ptr<juce::dsp::Convolution> convolution;
        std::size_t inputDelay = 0; ///< Samples.
    };

    /// A response in several convolutions. Each multiplies all its long partitions in one call out of many; apart, and
    /// out of step, no two of them do so in the same call, which keeps the slowest block short.
    struct Room {
        std::unique_ptr<juce::dsp::Convolution> early; ///< From the start, heard at once.
        std::array<LatePart, 2> late;
    };

    void startFromSilence(Room& room) noexcept;
    void processSlice(Room& room, StereoBlock slice) noexcept;

    juce::dsp::ConvolutionMessageQueue loader;
    std::array<Room, roomCount> rooms;
    Room* soundingRoom = nullptr;
    std::size_t sliceLength = 1;
    std::array<ReverbDelayLine<float>, 2> inputHistory; ///< Each side's recent input, for the late parts to hear.
    juce::AudioBuffer<float> lateSound;
};

} // namespace vispel
