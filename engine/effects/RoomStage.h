#pragma once

#include "engine/effects/PartitionAheadStretch.h"
#include "engine/effects/StereoBlock.h"
#include "engine/effects/StereoHistory.h"
#include "engine/effects/ZeroLatencyHead.h"
#include "resources/EmbeddedResources.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

namespace vispel {

/// Each room's compiled-in response, by room index, which states store.
inline constexpr auto RoomImpulseTable = std::to_array<LabelledResource>({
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
    /// A stretch of a response after the early one, convolved with a latency that the input's delay takes up.
    struct LatePart {
        std::unique_ptr<juce::dsp::Convolution> convolution;
        std::size_t inputDelay = 0; ///< Samples.
        /// Those that hear further back than a slice are convolved a whole slice ahead, which costs a short block
        /// nothing.
        bool isAhead = false;
        bool isSilent = false; ///< Nothing of the response is left for it.
    };

    /// A response in several convolutions. The head is heard at once; the rest of the early stretch after it, and
    /// each late stretch, multiply all their long partitions in one call out of many, and out of step, so that no two
    /// of them do so in the same call, which keeps the slowest block short.
    struct Room {
        Room(juce::dsp::ConvolutionMessageQueue& loader, ZeroLatencyHead::RestInput& headRestInput,
             PartitionAheadStretch::Input& earlyRestInput)
            : head(loader, headRestInput), earlyRest(earlyRestInput) {}

        ZeroLatencyHead head;
        PartitionAheadStretch earlyRest;
        std::array<LatePart, 2> late;
    };

    void startFromSilence(Room& room) noexcept;
    void processChunk(Room& room, StereoBlock chunk) noexcept;
    void convolveAhead(Room& room) noexcept;

    juce::dsp::ConvolutionMessageQueue loader;
    ZeroLatencyHead::RestInput headRestInput;
    PartitionAheadStretch::Input earlyRestInput;
    std::vector<Room> rooms;
    Room* soundingRoom = nullptr;
    /// The grid on which JUCE's convolutions are fed: always a whole slice, or what is left of one.
    std::size_t sliceLength = 1, slicePosition = 0;
    std::int64_t heardSamples = 0; ///< Since the room started from silence.

    StereoHistory inputHistory; ///< For the head, the rest of the early stretch and the late parts.
    juce::AudioBuffer<float> partSound, aheadSound;
};

} // namespace vispel
