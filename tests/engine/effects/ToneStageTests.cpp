/*
 * Compares the tone stage with closed formulas, using noise and an impulse as input. The first
 * test works in time: with flat bands the output must be a delayed and scaled copy of the input.
 * The second works in frequency and measures the response of all three bands together.
 */
#include "engine/effects/ToneStage.h"
#include "tests/engine/effects/StereoSignal.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

namespace vispel {
namespace {

using test::StereoSignal;

constexpr double rate = 48000;

TEST(ToneStage, WithFlatBandsItDelaysByThreeSamplesAndRampsItsVolumeAcrossBlocks) {
    ToneStage tone;
    tone.prepare(rate);
    // This noise fills the filters, and the second prepare must clear them, or it would leak into
    // the output compared below.
    tone.process(StereoSignal::noise(50).block());
    tone.prepare(rate);
    tone.jumpTo({.volume = 0.75f});
    tone.setTarget({.volume = 0.25f}, 128);

    const auto input = StereoSignal::noise(200);
    StereoSignal output = input, expected{input.size()};
    output.processInBlocks({50, 0, 7}, [&](StereoBlock block) { tone.process(block); });
    for (std::size_t i = 3; i < input.size(); ++i) {
        // The fall of 0.5 over 128 samples is 1/256 a sample, so i = 127 is the first to reach
        // 0.25.
        const float volume = std::max(0.25f, 0.75f - static_cast<float>(i + 1) / 256);
        expected.left[i] = volume * input.left[i - 3];
        expected.right[i] = volume * input.right[i - 3];
    }
    EXPECT_LT(output.distanceTo(expected), 1e-6);
}

TEST(ToneStage, SplitsItsBandsAt650And4000Hertz) {
    constexpr ToneStage::Gains gains{.volume = 0.5f, .bass = 2, .mids = 0.25f, .treble = 1.5f};
    ToneStage tone;
    tone.prepare(rate);
    tone.jumpTo(gains);
    auto response = StereoSignal::impulse(2000);
    tone.process(response.block());

    for (const double hz : {0, 300, 1500, 5000, 16000}) {
        const auto delay = std::polar(1.0, -2 * std::numbers::pi * hz / rate);
        const auto fourPoles = [&](double cutoffHz) {
            const double c = 2 * std::sin(std::numbers::pi * cutoffHz / rate);
            return std::pow(c / (1.0 - (1 - c) * delay), 4);
        };
        const auto low = fourPoles(650), lowAndMid = fourPoles(4000);
        // With all bands at 1 the sum collapses to the bare three-sample delay. At 0 Hz both
        // low-passes are 1, which leaves 0.5 * 2 = 1.
        const auto expected = 0.5 * (2.0 * low + 0.25 * (lowAndMid - low) + 1.5 * (std::pow(delay, 3) - lowAndMid));

        std::complex<double> measured;
        // Horner's rule, from the last sample back, sums response[i] * delay^i.
        for (std::size_t i = response.size(); i-- > 0;)
            measured = measured * delay + double{response.right[i]};
        EXPECT_LT(std::abs(measured - expected), 1e-6) << hz;
    }
}

} // namespace
} // namespace vispel
