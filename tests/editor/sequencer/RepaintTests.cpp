/*
 * Checks what the page paints and how little of it is painted again. A `RepaintWatcher` collects
 * the areas marked dirty between two readings, and the other tests take snapshots and look for the
 * colours of `PageColours` in them. The page notices changed data and a moved playhead in its
 * tick, so changes are followed by a tick before the dirty area is read.
 */
#include "editor/sequencer/PageColours.h"
#include "tests/editor/sequencer/OpenPage.h"
#include "tests/support/Painting.h"

namespace vispel::test {
namespace {

using SequencerPainting = OpenPage;

TEST_F(SequencerPainting, ATickRepaintsOnlyWhatHasChanged) {
    chooseView(ViewMode::firstOneShots);
    RepaintWatcher watcher(*page);
    for (const WrapMode mode : {WrapMode::midi, WrapMode::direct}) {
        envelope().mode = mode;
        tick();
        EXPECT_EQ(watcher.takeDirtyArea(), find("envelopeView").getBounds());
        playBlock();
        tick();
        EXPECT_TRUE(watcher.takeDirtyArea().isEmpty());
    }

    // The events go to the second list, yet the one area to repaint is the view chosen above. The
    // event in slot 1, which is not shown, adds no area of its own.
    events(EventKind::oneShots2).addEvent(1, 1, 0);
    events(EventKind::oneShots2, 1).addEvent(1, 1, 0);
    tick();
    EXPECT_EQ(watcher.takeDirtyArea(), find("oneShotView1").getBounds());
}

TEST_F(SequencerPainting, APlayheadRepaintsOnlyItsStripAndOnlyForTheSlotThatPlays) {
    envelope().setLength(4);
    sequencer.requestStart();
    for (const auto& [id, beats] : {std::pair{"envelopeView", 4}, std::pair{"strokeView", 8}}) {
        auto& playhead = findChild<Progress>(find(id));
        // Ticks before the watcher exists, so that what was already due for painting is not
        // counted.
        tick();
        RepaintWatcher watcher(find(id));
        for (int block = 0; block < 20; ++block)
            playBlock();
        // The bar glides, so one tick may leave it short of the play position; a second one with
        // no block in between lets it arrive.
        tick();
        tick();

        const auto dirty = watcher.takeDirtyArea();
        EXPECT_TRUE(!dirty.isEmpty() && playhead.getBounds().contains(dirty)) << id;
        EXPECT_NEAR(playhead.getBarPosition(), sequencer.getPlayPosition(0) / beats, 1e-3) << id;
    }

    // The page now shows a slot other than the one that plays, so its playheads rest at 0.
    click("lockSwitch");
    step("slotStepper", 1);
    for (const Progress* playhead : findChildren<Progress>(*page))
        EXPECT_EQ(playhead->getBarPosition(), 0);
}

TEST(Progress, GlidesForwardAndJumpsBack) {
    Progress progress;
    // From 0 the bar goes half of the way to 0.5, then half of the way from 0.25 to 0.75, and
    // arrives when 0.75 is repeated. The smaller 0.125 is shown at once.
    const std::pair<float, float> ticks[] = {{0.5f, 0.25f}, {0.75f, 0.5f}, {0.75f, 0.75f}, {0.125f, 0.125f}};
    for (const auto& [position, shown] : ticks) {
        progress.setPosition(position);
        EXPECT_EQ(progress.getBarPosition(), shown);
    }
}

TEST_F(SequencerPainting, EventsAreDrawnWhereTheMouseFindsThem) {
    chooseTool(EditMode::add);
    chooseView(ViewMode::secondOneShots);
    auto& view = find<PatternView>("oneShotView2");
    Mouse(view).at(400, 58).click();

    // The bar, and the marker below it.
    const auto closed = snapshotOf(view);
    EXPECT_EQ(extentOf(PageColours::secondOneShots, closed).getY(), 58);
    EXPECT_EQ(closed.getPixelAt(400, 100), PageColours::secondOneShots);
    EXPECT_EQ(closed.getPixelAt(400, 220), PageColours::secondOneShots);

    Mouse(view).at(400, 220).click();
    EXPECT_NE(snapshotOf(view).getPixelAt(400, 220), PageColours::secondOneShots) << "An open hit is a ring";

    // At 100 pixels a beat, an event 0.001 beats later is a tenth of a pixel away. The patch below
    // the marker has to show that there are two.
    const juce::Rectangle<int> belowMarker{396, 227, 8, 6};
    const auto single = view.createComponentSnapshot(belowMarker);
    events(EventKind::oneShots2).addEvent(4.001f, 0, 1);
    EXPECT_FALSE(looksTheSame(view.createComponentSnapshot(belowMarker), single));
}

TEST_F(SequencerPainting, TheEnvelopeIsFilledBelowItsCurve) {
    envelope().addPoint(4, 0, 0.5f, 0.5f);
    auto& view = find<PatternView>("envelopeView");
    const auto picture = snapshotOf(view);
    const auto isPainted = [&](float beat, float depth) {
        const auto pixel = view.getPlot().positionOf(beat, depth).toInt();
        return !picture.getPixelAt(pixel.x, pixel.y).isTransparent();
    };
    // Depth grows downwards, so 0.03 less than the curve's value is just above it. The beats lie
    // on both sides of the point at 4.
    for (const float beat : {0.25f, 2.75f, 5.25f, 7.75f}) {
        EXPECT_FALSE(isPainted(beat, envelope().getValueAt(beat) - 0.03f)) << beat;
        EXPECT_TRUE(isPainted(beat, envelope().getValueAt(beat) + 0.03f)) << beat;
    }
}

TEST_F(SequencerPainting, ThePageWorksWithoutItsPictures) {
    // Nothing has put an archive into the temporary folder, so this one has no file behind it.
    AssetArchive missing(dataFolder.get().getChildFile("Assets.qsa"));
    page.emplace().setup(processor, missing, window);
    window.addAndMakeVisible(*page);
    resizeWindow(540);

    chooseTool(EditMode::remove);
    mouseAt("strokeView", 0, 0.95f).click();
    // With the stroke at beat 0 removed, the leftmost one left is that at beat 2, about 200 pixels
    // in.
    EXPECT_EQ(extentOf(PageColours::stroke, snapshotOf(*page)).getX(), 204);
}

} // namespace
} // namespace vispel::test
