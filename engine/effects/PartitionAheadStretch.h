#pragma once

#include "engine/effects/BlockAheadConvolution.h"
#include "engine/effects/StereoHistory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace vispel {

/// A stretch of a room's response that begins a partition in, convolved a partition at a time and a partition ahead,
/// so that each call only adds what is ready. It does half of the next partition's work half way through this one, on a
/// grid of its own, so that no call does all of it and none shares the work of the room's later stretches.
class PartitionAheadStretch {
public:
    static constexpr std::size_t partitionLength = 1024;
    /// The transforms of each side's input. Only the room that sounds hears, and it starts from silence, so the rooms
    /// share one.
    using Input = std::array<BlockAheadConvolution::Input, 2>;

    explicit PartitionAheadStretch(Input& heard) noexcept : input(heard) {}

    /// Call while audio is stopped. Takes each side's taps, which begin a partition into the response.
    void prepare(const juce::AudioBuffer<float>& taps);

    /// How far back `process` reads the history, before a chunk of up to `longestChunk` samples.
    [[nodiscard]] static constexpr std::size_t historyReach(std::size_t longestChunk) noexcept {
        return 3 * partitionLength + longestChunk; // Windows of two partitions, the first a partition before the input.
    }

    /// Audio thread. The next chunk follows silence.
    void reset() noexcept;

    /// Audio thread. Adds the stretch's sound to `chunk`, whose input `history` has just been given. It starts
    /// `position` samples after the silence.
    void process(StereoBlock chunk, const StereoHistory& history, std::int64_t position) noexcept;

private:
    std::array<BlockAheadConvolution, 2> convolution;
    Input& input;
    std::array<std::vector<float>, 2> sound;
    std::int64_t soundingBlock = 0, aheadBlock = 0; ///< Set by `reset`.
};

} // namespace vispel
