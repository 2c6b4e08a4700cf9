/*
 * Checks the piano and the level meter by finding the extent of a known colour in their snapshots.
 */
#include "editor/shared/PianoView.h"
#include "editor/shared/VUMeter.h"
#include "tests/support/Painting.h"

#include <gtest/gtest.h>

namespace vispel {
namespace {

using namespace test;
using Area = juce::Rectangle<int>;

TEST(PianoView, MarksTheSlotAboveAndFadesPlayedKeysBelow) {
    const juce::Colour onWhite{0xff323232}, onBlack{0xffeeeeee};
    PianoView piano;
    piano.setSize(170, 64);
    const auto centreOf = [&](juce::Colour dot) {
        // The snapshot is four times as large, so dividing by 4 gives piano coordinates to a
        // fraction of a pixel.
        return extentOf(dot, snapshotOf(piano, 4)).toFloat().getCentre() / 4;
    };
    EXPECT_EQ(centreOf(onWhite), juce::Point(91.5f, 42.0f));
    piano.setShownSlot(1);
    EXPECT_EQ(centreOf(onBlack), juce::Point(97.0f, 31.0f));

    piano.setShownSlot(5);
    piano.setActiveKeys({false, true});
    EXPECT_EQ(centreOf(onWhite), juce::Point(127.5f, 42.0f));
    EXPECT_EQ(centreOf(onBlack), juce::Point(12.5f, 31.0f));
    for (int tick = 1; tick <= 10; ++tick) {
        // Each call without the key takes a tenth off its dot, which is gone after ten.
        piano.setActiveKeys({});
        EXPECT_NEAR(snapshotOf(piano).getPixelAt(12, 31).getFloatAlpha(), 1 - 0.1 * tick, 0.02);
    }
}

TEST(VUMeter, BarsJumpToTheRootOfTheLevelAndFallSlowly) {
    VUMeter meter;
    meter.setSize(20, 44);
    const auto bars = [&] { return extentOf(juce::Colour{0xffb3a661}, snapshotOf(meter, 2)); };
    // -12.04 dB is a level of 0.25, whose root 0.5 fills 42 of the 84 pixels. The left bar is
    // empty.
    meter.setLevels(-100, -12.04f);
    EXPECT_EQ(bars(), Area(22, 42, 13, 42));
    meter.setLevels(0, -100);
    EXPECT_EQ(bars(), Area(5, 0, 30, 84));
    meter.setLevels(-100, -100);
    meter.setLevels(-100, -100);
    // Two calls leave 0.9 * 0.9 of the level.
    EXPECT_NEAR(bars().getHeight(), 2 * 42 * 0.9, 1) << "the root of 0.81";
}

} // namespace
} // namespace vispel
