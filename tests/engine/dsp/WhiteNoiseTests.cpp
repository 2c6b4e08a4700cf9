/*
 * Checks the noise generator's exact sequence, then the statistics of noise drawn by two threads
 * at once.
 */
#include "engine/dsp/WhiteNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace vispel {
namespace {

TEST(Xorshift128, GivesThePublishedSequence) {
    Xorshift128 generator;
    for (const std::uint32_t expected : {3701687786u, 458299110u, 2500872618u, 3633119408u, 516391518u, 2377269574u})
        EXPECT_EQ(generator.next(), expected);
}

TEST(WhiteNoiseThreads, StaysEvenlySpreadWhenTwoThreadsDrawAtOnce) {
    const auto draw = [] {
        constexpr int count = 200000;
        double sum = 0, power = 0;
        float peak = 0;
        for (int i = 0; i < count; ++i) {
            const float value = WhiteNoise::next();
            sum += value;
            power += value * value;
            peak = std::max(peak, std::abs(value));
        }
        EXPECT_LE(peak, 1);
        // Values spread evenly over -1 to 1 have a mean of 0 and a mean square of 1/3.
        EXPECT_NEAR(sum / count, 0, 0.01);
        EXPECT_NEAR(power / count, 1.0 / 3, 0.01);
    };
    std::thread other{draw};
    draw();
    other.join();
}

} // namespace
} // namespace vispel
