#pragma once

#include "engine/effects/BlockAheadConvolution.h"
#include "engine/effects/DirectConvolution.h"
#include "engine/effects/StereoBlock.h"
#include "engine/effects/reverb/ReverbDelayLine.h"
#include "resources/EmbeddedResources.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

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
    /// A stretch of a response after the head, convolved with a latency that the input's delay takes up.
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
        /// The head by transform, for whole slices, and sample by sample, for a few samples at a time. While only a
        /// few come at a time, only its start is sample by sample, and the rest is worked out a block ahead.
        std::unique_ptr<juce::dsp::Convolution> head;
        std::array<DirectConvolution, 2> directHead, directHeadStart;
        std::array<BlockAheadConvolution, 2> headRest;
        /// Goes on from the end of the head, a partition ahead, so that each call only adds what is ready.
        std::array<BlockAheadConvolution, 2> earlyRest;
        std::array<LatePart, 2> late;
    };

    void startFromSilence(Room& room) noexcept;
    void processChunk(Room& room, StereoBlock chunk) noexcept;
    void convolveAhead(Room& room) noexcept;
    void convolveHeadDirectly(Room& room, StereoBlock chunk) noexcept;
    /// Whether the rest of the head is ready for `block`, which a run of a few samples reaches. `inputEnd` is where the
    /// input that has come ends.
    [[nodiscard]] bool headRestIsReadyFor(Room& room, std::int64_t block, std::int64_t inputEnd) noexcept;
    void workOutHeadRest(Room& room, std::int64_t block, std::int64_t inputEnd) noexcept;
    void addEarlyRest(Room& room, StereoBlock chunk) noexcept;
    /// Gives the head by transform the input that it was spared, before it is heard again.
    void catchUpHead(Room& room, std::size_t newerSamples) noexcept;
    [[nodiscard]] StereoBlock pastInput(std::size_t lookBack, StereoBlock into) const noexcept;

    juce::dsp::ConvolutionMessageQueue loader;
    std::array<Room, roomCount> rooms;
    Room* soundingRoom = nullptr;
    /// The grid on which the head by transform is fed: always a whole slice, or what is left of one.
    std::size_t sliceLength = 1, slicePosition = 0;
    std::size_t headSamplesDue = 0; ///< The newest input, which the head by transform has not had.
    std::size_t shortestTransformedRun = 1;
    std::int64_t heardSamples = 0; ///< Since the room started from silence, on whose grid the blocks below lie.

    /// The rest of the head, a block ahead, for the block of the latest run of a few samples.
    std::array<BlockAheadConvolution::Input, 2> headRestInput;
    std::array<std::vector<float>, 2> headRestSound;
    std::int64_t headRestBlock = -1;
    int shortRunsInBlock = 0;
    bool headRestIsReady = false;

    /// The rest of the early stretch, for the partition that is under way.
    std::array<BlockAheadConvolution::Input, 2> earlyRestInput;
    std::array<std::vector<float>, 2> earlyRestSound;
    std::int64_t earlyRestBlock = 0, earlyRestAheadBlock = 0; ///< Set when the room starts from silence.

    std::array<ReverbDelayLine<float>, 2>
        inputHistory; ///< Each side's recent input, for the direct head and the late parts.
    juce::AudioBuffer<float> partSound, aheadSound;
};

} // namespace vispel
