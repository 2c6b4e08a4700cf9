/*
 * Checks conversions between decibels and levels, and between normalised and real parameter
 * values.
 */
#include "engine/dsp/Decibels.h"
#include "engine/dsp/ParameterRangeMap.h"

#include <gtest/gtest.h>

namespace vispel {
namespace {

TEST(Decibels, ConvertBothWaysAboveAFloor) {
    const struct { float decibels, level; } cases[] = {{0, 1}, {20, 10}, {-6.0206f, 0.5f}, {-100, 0.00001f}};
    for (const auto& row : cases) {
        EXPECT_NEAR(levelToDb(row.level), row.decibels, 1e-4f);
        EXPECT_NEAR(dbToLevel(row.decibels) / row.level, 1, 1e-5f);
        EXPECT_NEAR(dbToLevel(Float4{row.decibels}).first() / row.level, 1, 1e-5f);
    }
    // Zero and negative levels have no finite logarithm, and 1e-9 would be -180 dB; all end at the
    // floor.
    for (const float level : {1e-9f, 0.0f, -1.0f})
        EXPECT_EQ(levelToDb(level), -100) << level;
}

TEST(ParameterRangeMap, MapsFloatAndWholeNumberRowsWithoutRounding) {
    const ParameterRangeMap gain{{.minimum = -16.0f, .maximum = 16.0f}};
    EXPECT_EQ(gain.toValue(0.25f), -8);
    EXPECT_EQ(gain.toNormalised(8), 0.75f);

    const ParameterRangeMap choice{{.kind = ParameterKind::choice, .minimum = 0, .maximum = 4}};
    // Stays 2.5 even for a choice; the map leaves rounding to its caller.
    EXPECT_EQ(choice.toValue(0.625f), 2.5f);
    EXPECT_EQ(choice.toNormalised(1), 0.25f);
}

} // namespace
} // namespace vispel
