/*
 * Checks widgets that show something: tab pages, tooltips and level meters. Tabs are observed
 * through a delegate and the children of their container, tooltips through bounds and alpha,
 * meters through their segment count, repaints and pixels. Time plays no part, because the
 * tooltip's timer callback is called directly.
 */
#include "tests/support/Mouse.h"
#include "tests/support/Painting.h"
#include "widgets/kit/QSMeters.h"
#include "widgets/kit/QSTabButtons.h"
#include "widgets/kit/QSTooltip.h"

#include <gmock/gmock.h>

namespace vispel {
namespace {

using namespace test;
using testing::ElementsAre;
using Area = juce::Rectangle<int>;

struct Tabs : testing::Test, QSTabButtons::Delegate {
    void tabSelected(QSTabButtons*, QSTab* page) override { reported.push_back(page->tabIndex); }
    std::vector<int> reported;
};

TEST_F(Tabs, ShowOnePageAtATimeAndReportOnlyAnother) {
    juce::Component window;
    QSTab first, second;
    QSTabButtons row;
    row.container = &window;
    row.delegate = this;
    row.addTab(std::make_unique<QSRadioButtons::RadioButton>(), 112, 40, 3, &first);
    row.addTab(std::make_unique<QSRadioButtons::RadioButton>(), 80, 40, 0, &second);
    row.setSize(200, 40);
    // The second tab starts after the width of the first and its gap: 112 + 3.
    EXPECT_EQ(row.getChildComponent(1)->getBounds(), Area(115, 0, 80, 40));

    row.setSelectedTab(0);
    EXPECT_THAT(childrenOf(window), ElementsAre(&first));
    // x = 120 hits the second tab. Its second click is not reported, and neither was the selection
    // made in code above.
    Mouse::over(row, {120, 10}).click().click();
    EXPECT_THAT(childrenOf(window), ElementsAre(&second));
    EXPECT_THAT(reported, ElementsAre(1));
    // There is no tab 2, so the current page is removed and none replaces it.
    row.setSelectedTab(2);
    EXPECT_EQ(window.getNumChildComponents(), 0);
}

TEST(QSTooltip, SitsBesideItsTargetInsideTheNearestTooltipParent) {
    struct Host : juce::Component, QSTooltipParent {
    } host;
    // Only host is a tooltip parent, so the search must pass panel and stop before outer. In
    // host's coordinates the target lies at (50 + 50, 60 + 40), 40 pixels square.
    juce::Component outer, panel, target;
    outer.addAndMakeVisible(host);
    host.addAndMakeVisible(panel);
    panel.addAndMakeVisible(target);
    host.setBounds(7, 7, 400, 300);
    panel.setBounds(50, 60, 300, 200);
    target.setBounds(50, 40, 40, 40);

    const struct {
        QSPlacement placement;
        juce::Point<float> offset;
        juce::Point<int> expected;
    } cases[] = {{QSPlacement::above, {}, {90, 72}},       {QSPlacement::above, {5, -50}, {95, 22}},
                 {QSPlacement::right, {}, {150, 111}},     {QSPlacement::belowLeft, {}, {30, 150}},
                 {QSPlacement::aboveRight, {}, {150, 72}}, {QSPlacement::centred, {}, {90, 111}},
                 {QSPlacement::left, {-99, 0}, {0, 111}}};
    QSTooltip tooltip;
    for (const auto& row : cases) {
        tooltip.setText("old");
        tooltip.showFor(&target, 60, 18, row.placement, 10, row.offset);
        EXPECT_EQ(tooltip.getBounds(), Area(60, 18) + row.expected);
        EXPECT_EQ(tooltip.getText(), "");
    }
    // Being the last child puts the tooltip in front of its siblings.
    EXPECT_EQ(host.getChildren().getLast(), &tooltip);
}

TEST(QSTooltip, FadesInLingersAndFadesOut) {
    QSTooltip tooltip;
    const auto alphaAfter = [&](int ticks) {
        while (ticks-- > 0)
            tooltip.timerCallback();
        return tooltip.getAlpha();
    };
    tooltip.showFor(nullptr, 60, 18, QSPlacement::above, 10);
    EXPECT_NEAR(alphaAfter(5), 0.5f, 0.01f);
    EXPECT_EQ(alphaAfter(50), 1);
    // Alpha moves by 0.1 a tick, but after hiding it stays at 1 for five ticks before it falls.
    // The timer must stop once it reaches 0.
    tooltip.shown = false;
    EXPECT_EQ(alphaAfter(5), 1);
    EXPECT_NEAR(alphaAfter(5), 0.5f, 0.01f);
    EXPECT_EQ(alphaAfter(6), 0);
    EXPECT_FALSE(tooltip.isTimerRunning());
}

TEST(QSMeters, LightsSegmentsByLevelAndRepaintsOnlyWhenOneChanges) {
    QSMeters meter;
    meter.setImages(4);
    meter.setSize(28, 5);
    RepaintWatcher watcher(meter);

    const struct {
        float levelDb;
        int lit;
        bool repaints;
    } steps[] = {{-98, 0, false}, {-97.9f, 1, true}, {-52, 1, false}, {-51, 2, true}, {-7, 4, true}, {-4, 5, true}};
    for (const auto& step : steps) {
        meter.setLevelDb(step.levelDb);
        EXPECT_EQ(meter.countLitSegments(), step.lit) << step.levelDb;
        EXPECT_EQ(!watcher.takeDirtyArea().isEmpty(), step.repaints) << step.levelDb;
    }
    // Segments are 4 long with gaps of 2, so x = 20 is in the fourth (18 to 22) and x = 26 in the
    // fifth (24 to 28).
    EXPECT_EQ(snapshotOf(meter).getPixelAt(20, 2), juce::Colour{0xff55dd55});
    EXPECT_EQ(snapshotOf(meter).getPixelAt(26, 2), juce::Colour{0xffaaee55});
}

TEST(QSMeters, UprightMeterDrawsItsImagesFromTheBottom) {
    QSMeters meter;
    meter.setImages(4, solidImage(juce::Colours::green), {}, {}, solidImage(juce::Colours::grey));
    meter.horizontal = false;
    meter.setSize(4, 28);
    meter.setLevelDb(-50);
    // Two lit segments cover y from 18 to 28, including the gap between them; the three unlit ones
    // end at 16.
    EXPECT_EQ(extentOf(juce::Colours::green, snapshotOf(meter)), Area(0, 18, 4, 10));
    EXPECT_EQ(extentOf(juce::Colours::grey, snapshotOf(meter)), Area(0, 0, 4, 16));
}

} // namespace
} // namespace vispel
