/*
 * Shows a PMList through a viewport with a thin vertical scroll bar. Once setList has attached the
 * list, updateList sizes it to its rows, and resized calls updateList again whenever the viewport
 * changes size.
 */
#include "widgets/presets/PMScrollableList.h"

namespace vispel {
namespace {

constexpr juce::uint32 trackColour = 0xff4e4e4e, thumbColour = 0xffcccccc;
constexpr int scrollBarWidth = 4;
constexpr int listRightMargin = 8, shortListBottomMargin = 5;

} // namespace

PMScrollableList::~PMScrollableList() {
    // The scroll bar belongs to the Viewport base, which is destroyed after scrollerLookAndFeel,
    // so it has to let go of that first.
    getVerticalScrollBar().setLookAndFeel(nullptr);
}

void PMScrollableList::setList(PMList& listToShow) {
    list = &listToShow;
    setScrollBarsShown(true, false);
    setScrollBarThickness(scrollBarWidth);
    setViewedComponent(list, false);

    // A thin bar with less rounded ends than the kit's lists have.
    scrollerLookAndFeel.style = {.backgroundColour = juce::Colours::transparentBlack,
                                 .trackColour = juce::Colour{trackColour},
                                 .thumbColour = juce::Colour{thumbColour},
                                 .thickness = scrollBarWidth,
                                 .cornerSize = 2};
    juce::ScrollBar& bar = getVerticalScrollBar();
    bar.setLookAndFeel(&scrollerLookAndFeel);
    bar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    bar.setColour(juce::ScrollBar::trackColourId, juce::Colour{trackColour});
    bar.setColour(juce::ScrollBar::thumbColourId, juce::Colour{thumbColour});
}

void PMScrollableList::updateList(bool keepPosition) {
    if (list == nullptr)
        return;
    const int y = keepPosition ? getViewPositionY() : 0;
    // In a view 300 high, rows that need 100 give a list 295 high, and rows that need 800 give one
    // of 800.
    list->setSize(std::max(0, getWidth() - listRightMargin),
                  std::max(getMaximumVisibleHeight() - shortListBottomMargin, list->getNumRows() * PMList::rowHeight));
    setViewPosition(0, y);
}

void PMScrollableList::resized() {
    // The base class lays out the visible area that updateList measures, so it goes first.
    Viewport::resized();
    updateList(false);
}

} // namespace vispel
