#include "engine/effects/reverb/MultiTapDelay.h"

namespace vispel {

void MultiTapDelay::prepare(float longestDelay) {
    line.resize(FractionalDelay{longestDelay}.reach(), 1);
}

namespace {

/// Below this, a run is summed a sample at a time, which spares each tap the set-up of a loop.
constexpr std::size_t shortestTapByTapRun = 8;

} // namespace

void MultiTapDelay::echo(std::span<float> output) const noexcept {
    if (output.size() < shortestTapByTapRun)
        processSampleBySample(output);
    else
        processTapByTap(output);
}

// Both add the taps to each sample in the same order, so they give the same sums.
void MultiTapDelay::processSampleBySample(std::span<float> output) const noexcept {
    struct Reader {
        const float* older;
        float olderGain, newerGain;
    };
    std::array<Reader, mostTaps> readers;
    for (std::size_t tap = 0; tap < tapCount; ++tap) {
        const FractionalDelay delay = tapDelays[tap];
        const float olderGain = tapGains[tap] * delay.fraction;
        readers[tap] = {line.past(delay.reach()), olderGain, tapGains[tap] - olderGain};
    }
    for (std::size_t i = 0; i < output.size(); ++i) {
        float sum = 0;
        for (const Reader& reader : std::span{readers}.first(tapCount))
            sum += reader.olderGain * reader.older[i] + reader.newerGain * reader.older[i + 1];
        output[i] = sum;
    }
}

void MultiTapDelay::processTapByTap(std::span<float> output) const noexcept {
    std::fill(output.begin(), output.end(), 0.0f);
    for (std::size_t tap = 0; tap < tapCount; ++tap) {
        const FractionalDelay delay = tapDelays[tap];
        const float olderGain = tapGains[tap] * delay.fraction, newerGain = tapGains[tap] - olderGain;
        const float* older = line.past(delay.reach());
        for (std::size_t i = 0; i < output.size(); ++i)
            output[i] += olderGain * older[i] + newerGain * older[i + 1];
    }
}

} // namespace vispel
