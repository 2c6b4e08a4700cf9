/*
 * Steps through gain ramps value by value, checking where they start, when they arrive and which
 * length they use.
 */
#include "engine/dsp/SmoothedGain.h"

#include <gtest/gtest.h>

#include <vector>

namespace vispel {
namespace {

using Values = std::vector<float>;

Values take(SmoothedGain& gain, std::size_t count) {
    Values values(count);
    for (float& value : values)
        value = gain.nextValue();
    return values;
}

TEST(SmoothedGain, ArrivesOnTimeEvenIfTheTargetIsRepeated) {
    SmoothedGain gain{1};
    gain.setTarget(3, 4);
    EXPECT_EQ(take(gain, 2), (Values{1.5f, 2}));
    // Repeating the target must not restart the ramp, so the 100 is ignored.
    gain.setTarget(3, 100);
    EXPECT_EQ(take(gain, 3), (Values{2.5f, 3, 3}));
    EXPECT_FALSE(gain.isRamping());
}

TEST(SmoothedGain, ANewRampSetsOutFromTheLevelLastHeard) {
    SmoothedGain gain{0};
    gain.setTarget(8, 4);
    take(gain, 2);
    // Without a length, the last one holds: from 4 down to 0 in four steps.
    gain.setTarget(0);
    EXPECT_EQ(take(gain, 5), (Values{3, 2, 1, 0, 0}));

    gain.setTarget(10, 0);
    EXPECT_EQ(gain.nextValue(), 10);
    gain.setTarget(12, 2);
    EXPECT_EQ(take(gain, 2), (Values{11, 12}));
}

TEST(SmoothedGain, AJumpEndsTheRampAndRestoresTheUsualLength) {
    SmoothedGain gain{0};
    gain.setTarget(1, 4);
    gain.jumpTo(5);
    EXPECT_EQ(gain.nextValue(), 5);
    gain.setTarget(6);
    // The 4 given before the jump is forgotten.
    EXPECT_EQ(gain.getRemaining(), 256);
}

} // namespace
} // namespace vispel
