/*
 * Measures the level of biquad filters at single frequencies, and checks the designs against known
 * values and the scalar design against the four-lane one. A last test follows the scalar filter's
 * inner state through a change of coefficients and into silence.
 */
#include "engine/dsp/BiquadFilter.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

namespace vispel {
namespace {

constexpr float rate = 48000, cornerHz = 1000, q = 0.8f, gain = 4;

/// From the spectrum of what the filter makes of an impulse.
template <typename Sample>
double measureLevel(const BasicBiquadCoefficients<Sample>& coefficients, double hz) {
    BasicBiquadFilter<Sample> filter;
    filter.setCoefficients(coefficients);
    std::complex<double> sum;
    // The sum stops after 2000 samples, so the response must have died away by then. A much lower
    // corner or a narrower peak would need more.
    for (int i = 0; i < 2000; ++i) {
        const double y = Float4{filter.process(i == 0 ? 1.0f : 0.0f)}.first();
        sum += y * std::polar(1.0, -2 * std::numbers::pi * hz * i / rate);
    }
    return std::abs(sum);
}

TEST(Biquad, EachDesignHasItsShape) {
    const double halfPower = std::sqrt(0.5);
    // Gain is a factor, not decibels. A shelf reaches half of its decibels at the corner, hence 2,
    // the square root of 4.
    const struct {
        const char* name;
        BiquadCoefficients4 coefficients;
        double atBottom, atCorner, anOctaveUp, atTop;
    } cases[] = {
        {"peak", designPeak(rate, cornerHz, q, gain), 1, 4, 1.7866, 1},
        {"low shelf", designLowShelf(rate, cornerHz, q, gain), 4, 2, 1.0346, 1},
        {"high shelf", designHighShelf(rate, cornerHz, q, gain), 1, 2, 3.8661, 4},
        {"high-pass", designHighPass(rate, cornerHz), 0, halfPower, 0.9706, 1},
        {"low-pass", designLowPass(rate, cornerHz), 1, halfPower, 0.2406, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(measureLevel(row.coefficients, 0), row.atBottom, 0.002);
        EXPECT_NEAR(measureLevel(row.coefficients, cornerHz), row.atCorner, 0.002);
        EXPECT_NEAR(measureLevel(row.coefficients, 2 * cornerHz), row.anOctaveUp, 0.002);
        EXPECT_NEAR(measureLevel(row.coefficients, rate / 2), row.atTop, 0.002);
    }
}

TEST(Biquad, TheScalarPeakIsTheSameFilterDownToTwoHertz) {
    for (const double hz : {300, 1000, 2500})
        EXPECT_NEAR(measureLevel(designPeakScalar(rate, cornerHz, q, gain), hz),
                    measureLevel(designPeak(rate, cornerHz, q, gain), hz), 0.001);
    // Corners below 2 Hz count as 2 Hz. At 0 Hz the poles would lie on the unit circle, and the
    // filter would ring for ever.
    EXPECT_EQ(designPeakScalar(rate, 0, q, gain).a2, designPeakScalar(rate, 2, q, gain).a2);
}

TEST(Biquad, TheScalarFilterRingsThroughNewCoefficientsAndEndsInExactSilence) {
    BiquadFilter filter;
    filter.setCoefficients(designPeakScalar(rate, cornerHz, q, gain));
    EXPECT_GT(filter.process(1), 1);

    filter.setCoefficients(designPeakScalar(rate, 2 * cornerHz, q, gain));
    // The input is 0, so this output can come only from state that survived the new coefficients.
    EXPECT_NE(filter.process(0), 0);
    for (int i = 0; i < 500; ++i)
        std::ignore = filter.process(0);
    // Decay alone would still leave a tiny number here, so the filter itself must drop such
    // remains to 0.
    EXPECT_EQ(filter.process(0), 0);
}

} // namespace
} // namespace vispel
