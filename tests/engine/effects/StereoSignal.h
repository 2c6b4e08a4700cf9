#pragma once

#include "engine/effects/StereoBlock.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <vector>

namespace vispel::test {

struct StereoSignal {
    /// Silence.
    explicit StereoSignal(std::size_t length) : left(length), right(length) {}

    static StereoSignal impulse(std::size_t length) {
        StereoSignal signal{length};
        signal.left[0] = signal.right[0] = 1;
        return signal;
    }

    /// Always the same, and different on the two sides.
    static StereoSignal noise(std::size_t length) {
        StereoSignal signal{length};
        juce::Random random{1};
        for (auto* channel : {&signal.left, &signal.right})
            std::generate(channel->begin(), channel->end(), [&] { return random.nextFloat() - 0.5f; });
        return signal;
    }

    /// Empty unless the bytes are a stereo 16-bit WAV file at 44.1 kHz.
    static StereoSignal fromWav(std::span<const std::uint8_t> bytes) {
        auto stream = std::make_unique<juce::MemoryInputStream>(bytes.data(), bytes.size(), false);
        const std::unique_ptr<juce::AudioFormatReader> reader{
            juce::WavAudioFormat{}.createReaderFor(stream.release(), true)};
        if (!reader || reader->numChannels != 2 || reader->bitsPerSample != 16 || reader->sampleRate != 44100)
            return StereoSignal{0};
        StereoSignal signal{static_cast<std::size_t>(reader->lengthInSamples)};
        reader->read(std::array{signal.left.data(), signal.right.data()}.data(), 2, 0, static_cast<int>(signal.size()));
        return signal;
    }

    [[nodiscard]] std::size_t size() const { return left.size(); }
    [[nodiscard]] StereoBlock block() { return {left, right}; }

    /// Hands the signal to `process` in blocks whose lengths go round `lengths`.
    template <typename Process>
    void processInBlocks(const std::vector<std::size_t>& lengths, Process process) {
        for (std::size_t start = 0, turn = 0; start < size(); ++turn) {
            const std::size_t count = std::min(lengths[turn % lengths.size()], size() - start);
            process(block().subBlock(start, count));
            start += count;
        }
    }

    [[nodiscard]] double energy(std::size_t start = 0) const {
        double sum = 0;
        for (std::size_t i = start; i < size(); ++i)
            sum += double{left[i]} * left[i] + double{right[i]} * right[i];
        return sum;
    }

    /// The root of the energy of the difference, so that one bad sample shows, even one that is not a number.
    [[nodiscard]] double distanceTo(StereoSignal other) const {
        for (std::size_t i = 0; i < size(); ++i) {
            other.left.at(i) -= left[i];
            other.right.at(i) -= right[i];
        }
        return std::sqrt(other.energy());
    }

    std::vector<float> left, right;
};

} // namespace vispel::test
