#pragma once

#include "engine/dsp/BiquadCoefficients.h"

#include <cmath>
#include <type_traits>

namespace vispel {

/// A second-order filter in transposed direct form II. Silent until it is given coefficients.
/// Belongs to one thread at a time.
template <typename Sample>
class BasicBiquadFilter {
public:
    using Coefficients = BasicBiquadCoefficients<Sample>;

    /// Keeps the state, so that a filter can be swept while it rings.
    void setCoefficients(const Coefficients& newCoefficients) noexcept { coefficients = newCoefficients; }

    void reset() noexcept { s1 = s2 = Sample{}; }

    /// Forgets the coefficients as well as the state.
    void clear() noexcept { *this = {}; }

    /// The scalar form dies away to exact zeros; the four-lane form counts on its caller to flush denormals.
    [[nodiscard]] Sample process(Sample x) noexcept {
        Sample y = coefficients.b0 * x + s1;
        if constexpr (std::is_same_v<Sample, float>) {
            if (std::abs(y) <= inaudible)
                y = 0;
        }
        s1 = coefficients.b1 * x - coefficients.a1 * y + s2;
        s2 = coefficients.b2 * x - coefficients.a2 * y;
        return y;
    }

private:
    static constexpr float inaudible = 1e-8f;

    Coefficients coefficients;
    Sample s1{}, s2{};
};

using BiquadFilter = BasicBiquadFilter<float>;
using BiquadFilter4 = BasicBiquadFilter<Float4>;

} // namespace vispel
