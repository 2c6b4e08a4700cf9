#pragma once

#include "engine/dsp/Float4.h"

#include <numbers>

namespace vispel {

/// Four slow sines that swing between 0 and a depth, starting upwards from the middle.
class SineLfo {
public:
    void setRate(Float4 rateHz, float sampleRateHz) noexcept { increment = rateHz * cycleLength / sampleRateHz; }

    void render(std::span<Float4> output, Float4 depth) noexcept {
        const Float4 step = increment;
        Float4 position = phase;
        for (Float4& value : output) {
            value = depth * (sineOfTurns(position * (1 / cycleLength)) * 0.5f + 0.5f);
            position = Float4::wrapAbove(position + step, cycleLength);
        }
        phase = position;
    }

private:
    static constexpr float cycleLength = 65536;

    /// For 0..1 turns. As exact as a float, at a fraction of the cost of the general `Float4::sin` or a table.
    static Float4 sineOfTurns(Float4 turns) noexcept {
        const Float4 folded = Float4::max(Float4::min(turns, 0.5f - turns), turns - 1);
        const Float4 x = folded * (2 * std::numbers::pi_v<float>), z = x * x;
        Float4 series = -1.0f / 39916800;
        for (const float term : {1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6, 1.0f})
            series = Float4::multiplyAdd(series, z, term);
        return series * x;
    }

    Float4 phase, increment;
};

} // namespace vispel
