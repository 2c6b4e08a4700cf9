#pragma once

#include "engine/effects/BlockAheadConvolution.h"
#include "engine/effects/DirectConvolution.h"
#include "engine/effects/StereoHistory.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

namespace vispel {

/// The start of a room's response, heard without latency in chunks of any length. Whole slices, and most of one, go
/// through JUCE's convolution, whose every call costs a transform of a slice; a few samples at a time are convolved
/// directly, sample by sample. While such runs keep coming, only the first block of taps is taken directly, and the
/// rest is worked out a block ahead, by transform. JUCE's convolution catches up on what it was spared before it is
/// heard again. Where slices are as short as those blocks, every chunk is heard the second way.
class ZeroLatencyHead {
public:
    /// The transforms of each side's input for the rest, which the rooms share as they do that of their early rest.
    using RestInput = std::array<BlockAheadConvolution::Input, 2>;

    ZeroLatencyHead(juce::dsp::ConvolutionMessageQueue& loader, RestInput& heard);

    /// Call while audio is stopped. Takes each side's taps, and loads them into JUCE's convolution here and now, for
    /// slices of `spec.maximumBlockSize` samples, a power of two.
    void prepare(juce::AudioBuffer<float>&& taps, const juce::dsp::ProcessSpec& spec);

    /// How far back `process` reads the history, before the chunk's first sample.
    [[nodiscard]] std::size_t historyReach() const noexcept { return directHead[0].reach() + 2 * sliceLength; }
    /// How far it may read past the first sample that it asks for.
    [[nodiscard]] std::size_t historyExtraReach() const noexcept { return directHead[0].reach() + sliceLength; }

    /// Audio thread. The next chunk follows silence.
    void reset() noexcept;

    /// Audio thread. Replaces `chunk`, which `history` has just been given, by its sound through the head. It starts
    /// `position` samples after the silence, `slicePosition` samples into a slice, whose end it does not pass.
    void process(StereoBlock chunk, const StereoHistory& history, std::int64_t position,
                 std::size_t slicePosition) noexcept;

private:
    void convolveDirectly(StereoBlock chunk, const StereoHistory& history, std::int64_t position) noexcept;
    /// Begins block `block` of the grid on which the rest is worked out ahead, and works it out if runs of a few
    /// samples filled the block before it. `inputEnd` is where the input that has come ends.
    void startBlock(std::int64_t block, const StereoHistory& history, std::int64_t inputEnd) noexcept;
    /// Gives JUCE's convolution the input that it was spared in the slices before this one, which ends `newerSamples`
    /// before the newest. Returns how much of this slice's start it was spared, which it has yet to be given.
    [[nodiscard]] std::size_t catchUp(const StereoHistory& history, std::size_t newerSamples,
                                      std::size_t slicePosition) noexcept;

    std::unique_ptr<juce::dsp::Convolution> transformed;
    std::array<DirectConvolution, 2> directHead, directStart;
    std::array<BlockAheadConvolution, 2> rest;
    std::size_t sliceLength = 1, shortestTransformedRun = 1;
    bool isByBlockAlone = false; ///< Every chunk takes the first block of taps directly and the rest a block ahead.
    std::size_t samplesDue = 0;  ///< The newest input, which JUCE's convolution has not had.

    /// The rest, a block ahead, for the block of the latest run of a few samples.
    RestInput& restInput;
    std::array<std::vector<float>, 2> restSound;
    std::int64_t restBlock = -1;
    int shortRunsInBlock = 0;
    bool restIsReady = false;

    juce::AudioBuffer<float> caughtUpSound;
};

} // namespace vispel
