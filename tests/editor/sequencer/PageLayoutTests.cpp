/*
 * Checks where the page puts its parts as the window's height and the split between envelope and
 * events change. The tests resize the window or move the split, then compare the bounds of the
 * components with fixed numbers or with the area that has to hold them. The split is stored in the
 * processor, so a test that writes it there has to call `updateFromProcessor` before it looks at
 * the page.
 */
#include "tests/editor/sequencer/OpenPage.h"
#include "tests/support/Painting.h"

namespace vispel::test {
namespace {

using Bounds = juce::Rectangle<int>;
using SequencerLayout = OpenPage;

TEST_F(SequencerLayout, TheRightPanelAdaptsToTheHeightOfTheWindow) {
    // The page is as high as the window less its header. Since 400 - 48 and 416 - 64 both give
    // 352, those two rows share their bounds, while 399 gives 351 and drops the captions. The
    // overlay is 335 high: below a header of 48 it ends at 383, which fits into 399 but not into
    // 335, where it starts at 0.
    const struct {
        int height;
        Bounds envelopeSync, eventsSync, eventsLength;
        bool captions;
        int overlayTop;
    } cases[] = {
        {540, {844, 224, 128, 23}, {844, 406, 128, 23}, {870, 356, 76, 26}, true, 64},
        {539, {804, 171, 128, 23}, {804, 353, 128, 23}, {944, 353, 76, 26}, true, 64},
        {400, {804, 171, 128, 23}, {804, 291, 128, 23}, {944, 291, 76, 26}, true, 48},
        {416, {804, 171, 128, 23}, {804, 291, 128, 23}, {944, 291, 76, 26}, true, 64}, // The page keeps its size.
        {399, {804, 149, 128, 23}, {804, 269, 128, 23}, {944, 269, 76, 26}, false, 48},
        {335, {804, 149, 128, 23}, {804, 237, 128, 23}, {944, 237, 76, 26}, false, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.height);
        resizeWindow(row.height);
        tick();
        EXPECT_EQ(find("envelopeSyncButton").getBounds(), row.envelopeSync);
        EXPECT_EQ(find("eventsSyncButton").getBounds(), row.eventsSync);
        EXPECT_EQ(find("eventsLengthStepper").getBounds(), row.eventsLength);
        EXPECT_EQ(PageLayout({1024, page->getHeight(), row.height, 0.4f}).eventsSection.captions.empty(),
                  !row.captions);

        click("sequencePresetBar");
        EXPECT_EQ(findChild<PresetManagerView>(window).getBounds(), Bounds(422, row.overlayTop, 370, 335));
        // This lands outside the overlay, whose left edge is at 422, to dismiss it before the next
        // height.
        Mouse::over(window, {5, 5}).click();
    }
}

TEST_F(SequencerLayout, EveryListOpensInsideTheWindowAndHoldsAllItsRows) {
    envelope().mode = WrapMode::midi;
    for (const int height : {335, 400, 540})
        for (const float split : {0.2f, 0.8f})
            for (const char* button : {"gridButton", "envelopeSyncButton", "eventsSyncButton", "controllerButton"}) {
                SCOPED_TRACE(testing::Message() << button << " at " << height << ", split " << split);
                resizeWindow(height);
                processor.dividerPosition = split;
                page->updateFromProcessor(false);

                click(button);
                auto& list = findChild<QSList>(window);
                EXPECT_TRUE(window.getLocalBounds().contains(list.getBounds()));
                // The bounds of a row are relative to its parent, which need not be the list
                // itself.
                for (const QSListItem* row : findChildren<QSListItem>(list))
                    EXPECT_TRUE(row->getParentComponent()->getLocalBounds().contains(row->getBounds()));
                list.hide();
            }
}

TEST_F(SequencerLayout, TheSplitFollowsItsHandleAndBothFollowALoadedState) {
    const auto state = saveState();
    // At a page height of 476 the initial split of 0.4 gives 190.4, hence the 190 below.
    const auto expectSplitAt = [&](int y) {
        EXPECT_EQ(find("envelopeView").getBounds(), Bounds(0, 0, 800, y));
        EXPECT_EQ(find("oneShotView2").getBounds(), Bounds(0, y + 40, 800, 431 - y));
        EXPECT_EQ(find("delaySlider").getY(), y);
        EXPECT_EQ(find("resizer").getY(), y + 4);
    };
    expectSplitAt(190);

    // 119 pixels are a quarter of 476, so the split goes from 0.4 to 0.65.
    Mouse mouse = Mouse(find("resizer")).press().dragBy(0, 119);
    EXPECT_FLOAT_EQ(processor.dividerPosition, 0.65f);
    expectSplitAt(309);

    // The handle is still held when the state arrives, and the 20 pixels that follow must not
    // count.
    loadState(state);
    mouse.dragBy(0, 10).dragBy(0, 10).release();
    expectSplitAt(190);

    processor.dividerPosition = 0.99f; // A state may hold this, but it would leave no room for the events.
    page->updateFromProcessor(true);
    // This is where a split of 0.8 lies: 0.8 * 476 = 380.8.
    expectSplitAt(380);
}

} // namespace
} // namespace vispel::test
