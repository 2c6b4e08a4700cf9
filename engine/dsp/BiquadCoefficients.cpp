/*
 * Turns a sample rate, a frequency and, for peaks and shelves, a Q and a linear gain into biquad
 * coefficients, for one filter in double precision or for four in parallel. Both shelves share one
 * formula and both Butterworth filters another, in which a sign picks the side.
 */
#include "engine/dsp/BiquadCoefficients.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vispel {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float sqrt2 = std::numbers::sqrt2_v<float>;

Float4::SinCos sinCosAt(Float4 rateHz, Float4 frequencyHz) noexcept {
    return Float4::sinCos(2 * pi * frequencyHz / rateHz);
}

/// A high shelf is a low shelf mirrored about a quarter of the rate: `side` is 1 for the low one, -1 for the high one.
BiquadCoefficients4 designShelf(float side, Float4 rateHz, Float4 frequencyHz, Float4 q, Float4 gain) noexcept {
    const auto [sine, cosine] = sinCosAt(rateHz, frequencyHz);
    // For the low shelf at 0 Hz the numerator sums to 4a²(1 - c) and the denominator to 4(1 - c),
    // which leaves a², the full gain.
    const Float4 a = Float4::sqrt(gain);
    const Float4 above = a + 1, below = a - 1;
    const Float4 c = side * cosine;
    const Float4 slope = sine * Float4::sqrt(a) / q;
    return BiquadCoefficients4::normalise(a * (above - below * c + slope), 2 * side * a * (below - above * c),
                                          a * (above - below * c - slope), above + below * c + slope,
                                          -2 * side * (below + above * c), above + below * c - slope);
}

/// Likewise `side` is 1 for the low-pass and -1 for the high-pass, which takes the reciprocal of its `k`.
BiquadCoefficients4 designButterworth(float side, Float4 k) noexcept {
    // With k = 1, a corner at a quarter of the rate, d is about 0.293 and the first feedback term
    // vanishes.
    const Float4 d = 1 / (1 + sqrt2 * k + k * k);
    return {d, 2 * side * d, d, 2 * side * (1 - k * k) * d, (1 - sqrt2 * k + k * k) * d};
}

} // namespace

BiquadCoefficients designPeakScalar(double rateHz, double frequencyHz, double q, float gain) noexcept {
    constexpr double lowestFrequencyHz = 2;
    // Numerator and denominator each carry one root: gain 4 gives a = 2, and the centre rises by 2
    // * 2.
    const double a = std::sqrt(std::max(gain, 0.0f));
    // At 0 Hz alpha would be 0 and the poles would lie on the unit circle, hence the lower limit.
    const double w = 2 * std::numbers::pi * std::max(frequencyHz, lowestFrequencyHz) / rateHz;
    const double alpha = std::sin(w) * 0.5 / q;
    const double middle = -2 * std::cos(w);
    return BiquadCoefficients::normalise(1 + alpha * a, middle, 1 - alpha * a, 1 + alpha / a, middle, 1 - alpha / a);
}

BiquadCoefficients4 designPeak(Float4 rateHz, Float4 frequencyHz, Float4 q, Float4 gain) noexcept {
    const auto [sine, cosine] = sinCosAt(rateHz, frequencyHz);
    const Float4 a = Float4::sqrt(gain);
    const Float4 alpha = sine * 0.5f / q;
    const Float4 middle = -2 * cosine;
    return BiquadCoefficients4::normalise(1 + alpha * a, middle, 1 - alpha * a, 1 + alpha / a, middle, 1 - alpha / a);
}

BiquadCoefficients4 designLowShelf(Float4 rateHz, Float4 frequencyHz, Float4 q, Float4 gain) noexcept {
    return designShelf(1, rateHz, frequencyHz, q, gain);
}

BiquadCoefficients4 designHighShelf(Float4 rateHz, Float4 frequencyHz, Float4 q, Float4 gain) noexcept {
    return designShelf(-1, rateHz, frequencyHz, q, gain);
}

BiquadCoefficients4 designHighPass(Float4 rateHz, Float4 frequencyHz) noexcept {
    // The tangent makes up for the bilinear transform's frequency warping, so the corner lands
    // where asked. It must stay below half the rate, where the tangent has its pole.
    return designButterworth(-1, Float4::tan(pi * frequencyHz / rateHz));
}

BiquadCoefficients4 designLowPass(Float4 rateHz, Float4 frequencyHz) noexcept {
    return designButterworth(1, 1 / Float4::tan(pi * frequencyHz / rateHz));
}

} // namespace vispel
