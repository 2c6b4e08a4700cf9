/*
 * Opens a drop-down list from its button and checks selection, layout, scrolling, drawing and the
 * order of destruction. The fixture owns window, button and list, and logs the keys the list
 * reports as its delegate. Each test adjusts the style first, because open() passes it to the
 * list, adds the rows, and only then clicks the button.
 */
#include "tests/support/Mouse.h"
#include "tests/support/Painting.h"
#include "widgets/kit/QSList.h"

#include <gmock/gmock.h>

namespace vispel {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using Area = juce::Rectangle<int>;

struct Lists : testing::Test, QSList::Delegate {
    Lists() {
        window.setSize(800, 400);
        window.addAndMakeVisible(button);
        button.setSize(100, 20);
        style.listButton = &button;
    }

    void open(int rowCount, Area bounds, const QSListItemStyle& rowStyle = {}) {
        list->setup(style, &window, this);
        for (int i = 0; i < rowCount; ++i)
            list->addItem(std::make_unique<QSListItem>("Row " + juce::String(i), rowStyle));
        list->attachItems();
        list->setBounds(bounds);
        Mouse(button).click();
    }

    void listItemSelected(QSList*, QSListItem* item) override {
        chosen.push_back(item->key);
        if (delegateDestroysList)
            list.reset();
    }

    // Items are added in key order, so the key also serves as the child index.
    QSListItem& row(std::size_t key) { return findChild<QSListItem>(*list, key); }

    juce::Component window;
    QSListButton button;
    QSListStyle style;
    std::unique_ptr<QSList> list = std::make_unique<QSList>();
    std::vector<int> chosen;
    bool delegateDestroysList = false;
};

TEST_F(Lists, AChoiceShowsOnTheButtonAndOnlyThePlateCloses) {
    open(3, {100, 100, 110, 70});
    row(1).setButtonText("Short");
    // y = 135 is 35 below the list's top, in the second row of 20 pixels. The second click on the
    // selected row reports nothing and leaves the list open.
    Mouse::over(window, {150, 135}).click().click();
    EXPECT_THAT(chosen, ElementsAre(1));
    EXPECT_EQ(button.getText(), "Short");
    EXPECT_TRUE(list->isOpen());

    // The click lands outside the former 800 by 400 window, so it closes the list only if the area
    // that catches clicks has grown with the window.
    window.setSize(900, 500);
    Mouse::over(window, {890, 490}).click();
    EXPECT_THAT(childrenOf(window), ElementsAre(&button));
}

TEST_F(Lists, AnUnknownKeySelectsNothingAndLeavesTheButton) {
    open(3, {0, 0, 110, 70});
    list->setSelected(2);
    EXPECT_EQ(list->getSelectedKey(), 2);
    // Key 3 does not exist: the selection is cleared, but the button keeps its last text.
    // Selections made in code never reach the delegate here.
    list->setSelected(3);
    EXPECT_EQ(list->getSelectedKey(), QSList::noSelection);
    EXPECT_EQ(button.getText(), "Row 2");
    EXPECT_THAT(chosen, IsEmpty());
}

TEST_F(Lists, MayBeDestroyedByAChoiceAndLeaveTheButtonBehind) {
    open(3, {0, 0, 110, 70});
    delegateDestroysList = true;
    Mouse(row(0)).click();
    EXPECT_THAT(childrenOf(window), ElementsAre(&button));
    // The list has to detach itself from the button, or the next click would call a destroyed
    // delegate.
    EXPECT_EQ(button.delegate, nullptr);
    Mouse(button).click();
    EXPECT_THAT(childrenOf(window), ElementsAre(&button));

    auto buttonFirst = std::make_unique<QSListButton>();
    style.listButton = buttonFirst.get();
    list = std::make_unique<QSList>();
    open(1, {0, 0, 110, 70});
    // Now the button dies first, and selecting a row must cope without it.
    buttonFirst.reset();
    list->setSelected(0);
    EXPECT_EQ(list->getSelectedKey(), 0);
}

TEST_F(Lists, EveryLineOfAGridHasItsColumnsWhateverTheWidth) {
    style.columns = 7;
    style.rowGap = 10;
    open(9, {});
    // Integer division leaves up to six spare pixels, which must not let row 7 slip into the first
    // line. It starts the second line at 20 + 10 = 30.
    for (int width = 100; width < 300; ++width) {
        list->setSize(width, 60);
        ASSERT_EQ(row(6).getY(), 0) << width;
        ASSERT_EQ(row(7).getBounds(), Area(0, 30, (width - 10) / 7, 20)) << width;
    }
}

TEST_F(Lists, ScrollingReachesALastLineThatIsNotFullAndIsNoClick) {
    style.scrollable = true;
    style.columns = 2;
    style.columnGap = 11;
    style.rowGap = 4;
    open(9, {0, 0, 110, 60});
    auto& view = findChild<QSScrollableListView>(*list);
    // Nine rows in two columns make five lines: 5 * 20 + 4 * 4 = 116 high and 40 + 11 + 40 = 91
    // wide.
    EXPECT_EQ(view.getViewedComponent()->getBounds(), Area(0, 0, 91, 116));
    EXPECT_EQ(row(3).getBounds(), Area(51, 24, 40, 20));
    EXPECT_GT(snapshotOf(*list).getPixelAt(102, 12).getBrightness(), 0.5f) << "the thumb";

    // The number is both the row and the distance scrolled while pressed. Two pixels cancel the
    // click on row 2; one pixel still lets row 1 be chosen.
    for (const int scroll : {2, 1}) {
        Mouse mouse(row(static_cast<std::size_t>(scroll)));
        mouse.press();
        view.setViewPosition(0, view.getViewPositionY() + scroll);
        mouse.release();
    }
    EXPECT_THAT(chosen, ElementsAre(1));
}

TEST_F(Lists, FrameSetsTheInsetAndRowsShowIconAndSelection) {
    style.frameImage = solidImage(juce::Colours::grey, 40, 40);
    QSListItemStyle rowStyle;
    rowStyle.icon = solidImage(juce::Colours::red);
    rowStyle.iconInset = 3;
    rowStyle.labelStyle.cornerSize = 0;
    rowStyle.labelStyle.selectedBackgroundColour = juce::Colours::blue;
    open(2, {0, 0, 120, 60}, rowStyle);
    list->setSelected(1);

    const juce::Image picture = snapshotOf(*list);
    EXPECT_EQ(extentOf(juce::Colours::grey, picture), Area(0, 0, 120, 60));
    // The frame insets the rows by 10 on each side, and row 1 follows the 20 pixels of row 0.
    EXPECT_EQ(extentOf(juce::Colours::blue, picture), Area(10, 30, 100, 20));
    // Covers both icons, at y = 15 to 25 and 35 to 45. Their right edge is 120 - 10 - 3 = 107.
    EXPECT_EQ(extentOf(juce::Colours::red, picture), Area(97, 15, 10, 30));
}

} // namespace
} // namespace vispel
