#pragma once

#include "engine/dsp/Float4.h"

namespace vispel {

/// y = b0 x + b1 x[-1] + b2 x[-2] - a1 y[-1] - a2 y[-2]. With `Float4`, each lane is a filter of its own.
template <typename Sample>
struct BasicBiquadCoefficients {
    Sample b0{}, b1{}, b2{}, a1{}, a2{};

    /// Divides the other five by `a0`, in the precision of the arguments.
    template <typename Number>
    [[nodiscard]] static BasicBiquadCoefficients normalise(Number b0, Number b1, Number b2, Number a0, Number a1,
                                                           Number a2) noexcept {
        const auto scaled = [a0](Number value) { return static_cast<Sample>(value / a0); };
        return {scaled(b0), scaled(b1), scaled(b2), scaled(a1), scaled(a2)};
    }
};

using BiquadCoefficients = BasicBiquadCoefficients<float>;
using BiquadCoefficients4 = BasicBiquadCoefficients<Float4>;

// Any thread may design a filter. Every `gain` is a level, not decibels.

/// Works in double precision. Frequencies below 2 Hz count as 2 Hz.
[[nodiscard]] BiquadCoefficients designPeakScalar(double rateHz, double frequencyHz, double q, float gain) noexcept;

[[nodiscard]] BiquadCoefficients4 designPeak(Float4 rateHz, Float4 frequencyHz, Float4 q, Float4 gain) noexcept;
[[nodiscard]] BiquadCoefficients4 designLowShelf(Float4 rateHz, Float4 frequencyHz, Float4 q, Float4 gain) noexcept;
[[nodiscard]] BiquadCoefficients4 designHighShelf(Float4 rateHz, Float4 frequencyHz, Float4 q, Float4 gain) noexcept;

/// Second-order Butterworth.
[[nodiscard]] BiquadCoefficients4 designHighPass(Float4 rateHz, Float4 frequencyHz) noexcept;
[[nodiscard]] BiquadCoefficients4 designLowPass(Float4 rateHz, Float4 frequencyHz) noexcept;

} // namespace vispel
