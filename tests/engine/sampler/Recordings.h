#pragma once

#include "content/packing/PcmEncoding.h"

namespace vispel::test {

using Pcm = std::vector<std::int16_t>;

/// Noise whose level leaps about, so that the blocks of a packed sample come in every width from 0 to 16.
[[nodiscard]] inline Pcm noiseOfAllWidths(int values, juce::Random& random) {
    Pcm pcm;
    int bits = 0;
    for (int i = 0; i < values; ++i) {
        if (random.nextInt(40) == 0)
            bits = random.nextInt(17);
        const int magnitude = bits < 16 ? random.nextInt(1 << bits) : 32768;
        pcm.push_back(static_cast<std::int16_t>(bits == 16 || random.nextBool() ? -magnitude : magnitude));
    }
    return pcm;
}

/// A recording that holds one value, so that what is heard tells which recording it was.
[[nodiscard]] inline juce::MemoryBlock steadyWav(int value, std::size_t frames = 8) {
    return content::encodeWav(Pcm(frames, static_cast<std::int16_t>(value)));
}

[[nodiscard]] inline int toPcmValue(float sample) {
    return juce::roundToInt(sample * 32767);
}

} // namespace vispel::test
