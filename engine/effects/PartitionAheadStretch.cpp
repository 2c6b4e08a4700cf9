#include "engine/effects/PartitionAheadStretch.h"

#include <algorithm>
#include <limits>

namespace vispel {
namespace {

constexpr auto signedPartitionLength = static_cast<std::int64_t>(PartitionAheadStretch::partitionLength);

// The room's later stretches multiply their partitions a third and two thirds of the way through each partition of
// the input, and the sampler's own longest work falls at its start. This stretch does the most of its work at this
// point, and the rest half a partition on, which at no slice length shares a slice with theirs.
constexpr std::int64_t phase = 960;
constexpr std::int64_t noBlock = std::numeric_limits<std::int64_t>::min();

} // namespace

void PartitionAheadStretch::prepare(const juce::AudioBuffer<float>& taps) {
    for (std::size_t side = 0; side < convolution.size(); ++side) {
        const int channel = std::min(static_cast<int>(side), taps.getNumChannels() - 1);
        convolution[side].setResponse(partitionLength,
                                      {taps.getReadPointer(channel), static_cast<std::size_t>(taps.getNumSamples())});
        input[side].makeRoomFor(partitionLength, convolution[side].reachInBlocks());
        sound[side].assign(partitionLength, 0.0f);
    }
    reset();
}

void PartitionAheadStretch::reset() noexcept {
    for (std::size_t side = 0; side < convolution.size(); ++side) {
        input[side].reset();
        convolution[side].reset();
    }
    soundingBlock = aheadBlock = noBlock;
}

void PartitionAheadStretch::process(StereoBlock chunk, const StereoHistory& history, std::int64_t position) noexcept {
    const std::int64_t inputEnd = position + static_cast<std::int64_t>(chunk.size());
    for (std::size_t start = 0; start < chunk.size();) {
        const std::int64_t gridPosition = position + static_cast<std::int64_t>(start) - phase;
        const std::int64_t block =
            (gridPosition >= 0 ? gridPosition : gridPosition - signedPartitionLength + 1) / signedPartitionLength;
        const auto offset = static_cast<std::size_t>(gridPosition - block * signedPartitionLength);
        const std::size_t count = std::min(chunk.size() - start, partitionLength - offset);
        const bool isPastHalf = offset >= partitionLength / 2;
        for (std::size_t side = 0; side < history.size(); ++side) {
            if (block != soundingBlock) {
                // Every partition is heard from its first sample on, so every window is taken, in turn.
                const std::int64_t windowStart = (block - 2) * signedPartitionLength + phase;
                input[side].take(block, history[side].past(static_cast<std::size_t>(inputEnd - windowStart)));
                convolution[side].convolve(input[side], block, sound[side]);
            }
            addSamples((side == 0 ? chunk.left : chunk.right).subspan(start, count), sound[side].data() + offset);
            // Half of the next partition's work, once half of this one has passed, so that no call does all of it.
            if (isPastHalf && aheadBlock != block + 1)
                convolution[side].convolveAhead(input[side], block + 1);
        }
        if (isPastHalf)
            aheadBlock = block + 1;
        soundingBlock = block;
        start += count;
    }
}

} // namespace vispel
