#include "engine/effects/reverb/MultiTapDelay.h"

namespace vispel {

void MultiTapDelay::prepare(float longestDelay) {
    line.resize(FractionalDelay{longestDelay}.reach(), 1);
}

void MultiTapDelay::process(std::span<const float> input, std::span<float> output) noexcept {
    std::fill(output.begin(), output.end(), 0.0f);
    for (std::size_t tap = 0; tap < tapCount; ++tap) {
        const FractionalDelay delay = tapDelays[tap];
        const float olderGain = tapGains[tap] * delay.fraction, newerGain = tapGains[tap] - olderGain;
        const float* older = line.past(delay.reach());
        for (std::size_t i = 0; i < output.size(); ++i)
            output[i] += olderGain * older[i] + newerGain * older[i + 1];
    }
    line.write(input);
}

} // namespace vispel
