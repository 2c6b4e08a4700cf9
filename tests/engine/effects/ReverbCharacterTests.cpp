/*
 * Loads characters by index and from raw bytes, and checks what an index outside the table, a
 * broken number or a buffer that ends early turns into.
 */
#include "engine/effects/ReverbCharacter.h"

#include <gtest/gtest.h>

#include <limits>

namespace vispel {
namespace {

using Type = EqualizerBand::Type;

TEST(ReverbCharacter, AnIndexOutsideTheTableIsTheClassicHall) {
    for (const int index : {0, -1, ReverbCharacter::count}) {
        const auto hall = ReverbCharacter::load(index);
        EXPECT_NEAR(hall.preDelayMs, 3.33, 0.01);
        EXPECT_EQ(hall.preEq.type, Type::highShelf);
        EXPECT_NEAR(hall.preEq.frequencyHz, 718.5, 0.1);
        EXPECT_NEAR(hall.postEq.gainDb, -2.46, 0.01);
        EXPECT_NEAR(hall.dampingHz, 15361, 1);
        EXPECT_EQ(hall.earlyLateMix, 0.6625f);
        EXPECT_EQ(hall.reverbType, 1u);
    }
}

TEST(ReverbCharacter, ValuesThatAreBrokenOrCutOffStayInTheirRange) {
    // Stored values run from 0 to 1 and are scaled to their setting: 7 is clamped to 1 and gives
    // 300 ms, 0.625 becomes 2.5 and so type 2, and NaN and -1 fall to the low end. Passing one
    // byte less cuts the ninth value.
    const float stored[] = {7, 0.5f, 0.625f, std::numeric_limits<float>::quiet_NaN(), -1, 1, 0.51f, 0.375f, 1};
    const auto character = ReverbCharacter::read(asBytes(stored, sizeof stored - 1));

    EXPECT_EQ(character.preDelayMs, 300);
    EXPECT_FALSE(character.preEq.bypass);
    EXPECT_TRUE(character.postEq.bypass);
    EXPECT_EQ(character.preEq.type, Type::peak) << "2.5 rounds to even";
    EXPECT_EQ(character.postEq.type, Type::peak) << "and so does 1.5";
    EXPECT_EQ(character.preEq.frequencyHz, 20);
    EXPECT_EQ(character.preEq.q, 0.1f);
    EXPECT_EQ(character.postEq.frequencyHz, 20) << "One byte of it is missing";
    EXPECT_EQ(character.modRateHz, 0.05f);
}

} // namespace
} // namespace vispel
