#include "engine/effects/ZeroLatencyHead.h"

#include <algorithm>
#include <utility>

namespace vispel {
namespace {

using juce::dsp::Convolution;

// Fewer samples than this share of a slice are cheaper to convolve directly, sample by sample.
constexpr std::size_t directRunsPerSlice = 8;
// While runs of a few samples come, the taps past the first block are worked out a block ahead, by transform. After a
// block with this many such runs, the next block does so, which costs about as much as a few such runs do without it.
// Where slices are no longer than a block, this way is always the cheaper: it costs one transform a block however the
// host splits its blocks, where JUCE's costs one for every piece of a slice, and a little less even in whole slices.
constexpr std::size_t blockLength = 64;
constexpr auto signedBlockLength = static_cast<std::int64_t>(blockLength);
constexpr int shortRunsForRest = 4;

/// JUCE's view of a block, whose channel list `channels` holds.
juce::dsp::AudioBlock<float> audioBlockOf(StereoBlock block, std::array<float*, 2>& channels) noexcept {
    channels = {block.left.data(), block.right.data()};
    return {channels.data(), channels.size(), block.size()};
}

} // namespace

ZeroLatencyHead::ZeroLatencyHead(juce::dsp::ConvolutionMessageQueue& loader, RestInput& heard)
    : transformed(std::make_unique<Convolution>(Convolution::Latency{.latencyInSamples = 0}, loader)),
      restInput(heard) {}

void ZeroLatencyHead::prepare(juce::AudioBuffer<float>&& taps, const juce::dsp::ProcessSpec& spec) {
    sliceLength = spec.maximumBlockSize;
    shortestTransformedRun = sliceLength / directRunsPerSlice;
    isByBlockAlone = sliceLength <= blockLength;
    for (std::size_t side = 0; side < directHead.size(); ++side) {
        const int channel = std::min(static_cast<int>(side), taps.getNumChannels() - 1);
        const std::span<const float> sideTaps{taps.getReadPointer(channel),
                                              static_cast<std::size_t>(taps.getNumSamples())};
        directHead[side].setResponse(sideTaps);
        directStart[side].setResponse(sideTaps.first(std::min(sideTaps.size(), blockLength)));
        rest[side].setResponse(blockLength, sideTaps.subspan(std::min(sideTaps.size(), blockLength)));
        restInput[side].makeRoomFor(blockLength, rest[side].reachInBlocks());
        restSound[side].assign(blockLength, 0.0f);
    }
    caughtUpSound.setSize(2, static_cast<int>(sliceLength));
    // Already at the rate and level to be heard, so that the convolution changes neither.
    transformed->loadImpulseResponse(std::move(taps), spec.sampleRate, Convolution::Stereo::yes, Convolution::Trim::no,
                                     Convolution::Normalise::no);
    transformed->prepare(spec); // Which carries out the load, here and now.
    reset();
}

void ZeroLatencyHead::reset() noexcept {
    transformed->reset();
    samplesDue = 0;
    for (auto& side : restInput)
        side.reset();
    restBlock = -1;
    shortRunsInBlock = 0;
    restIsReady = false;
}

void ZeroLatencyHead::process(StereoBlock chunk, const StereoHistory& history, std::int64_t position,
                              std::size_t slicePosition) noexcept {
    if (chunk.size() >= shortestTransformedRun && !isByBlockAlone) {
        // What this slice was spared goes in one call with the chunk, since every call costs a whole transform.
        const std::size_t spared = catchUp(history, chunk.size(), slicePosition);
        std::array<float*, 2> channels{};
        if (spared == 0) {
            auto audio = audioBlockOf(chunk, channels);
            transformed->process(juce::dsp::ProcessContextReplacing{audio});
            return;
        }
        const std::size_t count = spared + chunk.size();
        const auto input = copyPast(
            history, count, {{caughtUpSound.getWritePointer(0), count}, {caughtUpSound.getWritePointer(1), count}});
        auto audio = audioBlockOf(input, channels);
        transformed->process(juce::dsp::ProcessContextReplacing{audio});
        std::copy_n(input.left.begin() + static_cast<std::ptrdiff_t>(spared), chunk.size(), chunk.left.begin());
        std::copy_n(input.right.begin() + static_cast<std::ptrdiff_t>(spared), chunk.size(), chunk.right.begin());
    } else {
        convolveDirectly(chunk, history, position);
        samplesDue += chunk.size();
    }
}

void ZeroLatencyHead::convolveDirectly(StereoBlock chunk, const StereoHistory& history,
                                       std::int64_t position) noexcept {
    const std::int64_t inputEnd = position + static_cast<std::int64_t>(chunk.size());
    for (std::size_t start = 0; start < chunk.size();) {
        const std::int64_t piecePosition = position + static_cast<std::int64_t>(start);
        const auto offset = static_cast<std::size_t>(piecePosition % signedBlockLength);
        const std::size_t count = std::min(chunk.size() - start, blockLength - offset);
        const std::size_t newer = chunk.size() - start; // How far the piece starts from the end of the input.
        if (const std::int64_t block = piecePosition / signedBlockLength; block != restBlock)
            startBlock(block, history, inputEnd);
        ++shortRunsInBlock;
        for (std::size_t side = 0; side < history.size(); ++side) {
            const auto piece = (side == 0 ? chunk.left : chunk.right).subspan(start, count);
            const DirectConvolution& direct = restIsReady ? directStart[side] : directHead[side];
            direct.process(history[side].past(direct.reach() + newer), piece);
            if (restIsReady)
                addSamples(piece, restSound[side].data() + offset);
        }
        start += count;
    }
}

void ZeroLatencyHead::startBlock(std::int64_t block, const StereoHistory& history, std::int64_t inputEnd) noexcept {
    restIsReady = isByBlockAlone || (block == restBlock + 1 && shortRunsInBlock >= shortRunsForRest);
    restBlock = block;
    shortRunsInBlock = 0;
    if (!restIsReady)
        return;
    const std::int64_t oldestWindow = block + 1 - static_cast<std::int64_t>(rest[0].reachInBlocks());
    for (std::size_t side = 0; side < history.size(); ++side) {
        auto& input = restInput[side];
        // The windows of the blocks since the last run of a few samples; before the start there was silence.
        for (std::int64_t window = std::max(oldestWindow, input.newest() + 1); window <= block; ++window)
            input.take(window,
                       history[side].past(static_cast<std::size_t>(inputEnd - (window - 2) * signedBlockLength)));
        rest[side].convolve(input, block, restSound[side]);
    }
}

std::size_t ZeroLatencyHead::catchUp(const StereoHistory& history, std::size_t newerSamples,
                                     std::size_t slicePosition) noexcept {
    // Input that lies further back than the head reaches is no use to it, and after as much silence it is as good as
    // new: a head that has been spared that much starts afresh, a whole number of slices and this one's start back.
    std::size_t due = std::exchange(samplesDue, 0);
    if (const std::size_t reach = directHead[0].reach(); due > reach + sliceLength) {
        transformed->reset();
        const std::size_t slicesBack = (std::max(reach, slicePosition) - slicePosition + sliceLength - 1) / sliceLength;
        due = slicesBack * sliceLength + slicePosition;
    }
    // In pieces that keep to the grid of slices, as the convolution is fed otherwise, up to the start of this one.
    const std::size_t spared = std::min(due, slicePosition);
    std::array<float*, 2> channels{};
    for (std::size_t gridPosition = (slicePosition + sliceLength - due % sliceLength) % sliceLength; due > spared;) {
        const std::size_t count = std::min(due - spared, sliceLength - gridPosition);
        const auto input =
            copyPast(history, due + newerSamples,
                     {{caughtUpSound.getWritePointer(0), count}, {caughtUpSound.getWritePointer(1), count}});
        auto audio = audioBlockOf(input, channels);
        transformed->process(juce::dsp::ProcessContextReplacing{audio}); // Heard already, by the direct way.
        due -= count;
        gridPosition = 0;
    }
    return spared;
}

} // namespace vispel
