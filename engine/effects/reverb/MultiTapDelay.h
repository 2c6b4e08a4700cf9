#pragma once

#include "engine/effects/reverb/ReverbDelayLine.h"

#include <array>

namespace vispel {

/// The early reflections of one side: the sum of a handful of echoes.
class MultiTapDelay {
public:
    static constexpr std::size_t mostTaps = 20;

    /// Allocates. Delays are in samples.
    void prepare(float longestDelay);
    void reset() noexcept { line.reset(); }

    void setTapCount(std::size_t count) noexcept { tapCount = count; }
    void setTapDelay(std::size_t tap, float delay) noexcept { tapDelays[tap] = delay; }
    void setTapGain(std::size_t tap, float gain) noexcept { tapGains[tap] = gain; }

    /// The echoes of the next `output.size()` samples. Every tap lies further back than a run, so they hang only on
    /// what the line holds already.
    void echo(std::span<float> output) const noexcept;
    /// Takes in as many samples as the last `echo` gave.
    void write(std::span<const float> input) noexcept { line.write(input); }

private:
    void processSampleBySample(std::span<float> output) const noexcept;
    void processTapByTap(std::span<float> output) const noexcept;

    ReverbDelayLine<float> line;
    std::array<FractionalDelay, mostTaps> tapDelays;
    std::array<float, mostTaps> tapGains{};
    std::size_t tapCount = 0;
};

} // namespace vispel
