/*
 * Checks the four-lane float type against the standard library and against lanes worked out by
 * hand. The mathematical functions are sampled over a range and then given arguments beyond their
 * limits, the lane operations are compared in a table, and the last test covers the allocation and
 * filling of frames.
 */
#include "engine/dsp/Float4.h"

#include <gmock/gmock.h>

#include <cmath>

namespace vispel {
namespace {

using Lanes = std::array<float, 4>;

TEST(Float4, FunctionsAreAsExactAsAFloat) {
    const struct {
        const char* name;
        Float4 (*fast)(Float4);
        double (*exact)(double);
        float lowest, highest;
        double tolerance; // Relative, for results above 1.
    } cases[] = {
        {"exp", Float4::exp, [](double x) { return std::exp(x); }, -20, 80, 3e-7},
        {"log of small numbers", Float4::log, [](double x) { return std::log(x); }, 1e-6f, 3, 3e-7},
        {"log of large numbers", Float4::log, [](double x) { return std::log(x); }, 3, 1e30f, 3e-7},
        {"sin", Float4::sin, [](double x) { return std::sin(x); }, -20, 20, 3e-7},
        {"cos", Float4::cos, [](double x) { return std::cos(x); }, -20, 20, 3e-7},
        {"tan", Float4::tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f, 5e-7},
        {"pow10", Float4::pow10, [](double x) { return std::pow(10, x); }, -4, 4, 2e-6},
        {"pow", [](Float4 x) { return Float4::pow(x, 2.5f); }, [](double x) { return std::pow(x, 2.5); }, 0.1f, 9,
         2e-6},
    };
    for (const auto& row : cases)
        for (int step = 0; step < 1000; step += 4) {
            // Each pass tests four neighbouring points, so 250 passes cover 1000 points, from the
            // lowest up to just below the highest.
            const Float4 x = row.lowest + (row.highest - row.lowest) * (Float4{0, 1, 2, 3} + float(step)) / 1000;
            const Lanes inputs = x.toArray(), results = row.fast(x).toArray();
            for (std::size_t lane = 0; lane < inputs.size(); ++lane) {
                // Taken from the float that the lane really holds, so that rounding in the grid
                // isn't blamed on the function.
                const double exact = row.exact(inputs[lane]);
                // With a tolerance of 3e-7, a result of 1000 may be off by 3e-4, but one of 0.001
                // still by 3e-7.
                ASSERT_NEAR(results[lane], exact, row.tolerance * std::max(1.0, std::abs(exact)))
                    << row.name << " at " << inputs[lane];
            }
        }
}

TEST(Float4, ArgumentsOutOfRangeSpoilOnlyTheirOwnLane) {
    using testing::FloatNear, testing::IsNan;
    // Too large an argument gives this finite limit instead of infinity, and 88.4 already reaches
    // it.
    const auto atTheLimit = FloatNear(2.40614e38f, 1e34f);
    EXPECT_THAT(Float4::exp({1000, 88.4f, -1000, 0}).toArray(),
                testing::ElementsAre(atTheLimit, atTheLimit, FloatNear(0, 1e-37f), 1));
    // Zero gives NaN here, where std::log would give minus infinity.
    EXPECT_THAT(Float4::log({0, 1, -2, 1}).toArray(), testing::ElementsAre(IsNan(), 0, IsNan(), 0));
}

TEST(Float4, LanesEndUpWhereTheyBelong) {
    const Float4 a{1, 2, 3, 4}, b{5, 6, 7, 8};
    const std::array frames{a, b, a * 10};
    // Gather drops the fraction of each index and reads that frame in the index's own lane: 2.5 in
    // the last lane is frame 2, lane 3, which holds 40. WrapAbove also wraps a value equal to the
    // limit, so 3 becomes 0.
    const struct {
        const char* name;
        Float4 result;
        Lanes expected;
    } cases[] = {
        {"broadcast", Float4::broadcast<2>(a), {3, 3, 3, 3}},
        {"joinPairs", Float4::joinPairs(a, b), {1, 2, 5, 6}},
        {"interleaveOddLanes", Float4::interleaveOddLanes(a, b), {6, 2, 8, 4}},
        {"rotateDown", Float4::rotateDown(a), {2, 3, 4, 1}},
        {"shiftIn", Float4::shiftIn(a, b), {6, 7, 8, 4}},
        {"replaceLast", Float4::replaceLast(a, b), {1, 2, 3, 8}},
        {"horizontalSum", Float4::horizontalSum(a * a), {30, 30, 30, 30}},
        {"gather", Float4::gather(frames.data(), {2, 0.9f, 1, 2.5f}), {10, 2, 7, 40}},
        {"truncate", Float4::truncate({1.9f, -1.9f, 0.5f, 3}), {1, -1, 0, 3}},
        {"select", Float4::select(a <= 2, a, b), {1, 2, 7, 8}},
        {"wrapBelowZero", Float4::wrapBelowZero(a - 3, 10), {8, 9, 0, 1}},
        {"wrapAbove", Float4::wrapAbove(a, 3), {1, 2, 0, 1}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.result.toArray(), row.expected) << row.name;

    // Negative zero counts as zero although its sign bit is set.
    EXPECT_TRUE(Float4(0, -0.0f, 0, 0).isZero());
    EXPECT_FALSE(Float4(0, 0, 0, 1).isZero());
}

TEST(Float4, InterleavesChannelsIntoAlignedFrames) {
    const float left[] = {1, 2}, right[] = {3, 4};
    // One frame more than the two channels fill, to show that the memory arrives zeroed.
    const auto frames = Float4::alignedAllocate(5);
    // The plus turns each array into a pointer. Every sample then fills all four lanes of its
    // frame.
    Float4::interleaveChannels(std::array{+left, +right}, 2, frames.get());

    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(frames.get()) % 16, 0u);
    const float expected[] = {1, 3, 2, 4, 0};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_THAT(frames[i].toArray(), testing::Each(expected[i])) << i;
}

} // namespace
} // namespace vispel
