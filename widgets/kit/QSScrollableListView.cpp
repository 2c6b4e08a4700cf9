/*
 * Sets up a viewport with a vertical scroll bar alone and draws that bar as a rounded thumb over a
 * track, in the style copied into the view's own look-and-feel.
 */
#include "widgets/kit/QSScrollableListView.h"

namespace vispel {

QSScrollableListView::~QSScrollableListView() {
    // `laf` is a member, so it is destroyed before the scroll bar that the base class owns. The
    // bar must let go of it first.
    getVerticalScrollBar().setLookAndFeel(nullptr);
}

void QSScrollableListView::setup(juce::Component* content, const QSScrollbarStyle& style) {
    setScrollBarsShown(true, false, false, false);
    setScrollBarThickness(static_cast<int>(style.thickness));
    setViewedComponent(content, false);
    laf.style = style;
    laf.setColour(juce::ScrollBar::backgroundColourId, style.backgroundColour);
    getVerticalScrollBar().setLookAndFeel(&laf);
}

void QSScrollbarLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar&, int, int, int width, int height, bool,
                                           int thumbStart, int thumbSize, bool, bool) {
    constexpr int bottomGap = 2;
    const auto lane = juce::Rectangle{width, height - bottomGap}.toFloat();
    g.setColour(style.trackColour);
    // The track is centred under the thumb: in a bar 10 pixels wide, a fraction of 0.4 gives a
    // track of 4 pixels.
    g.fillRoundedRectangle(lane.withSizeKeepingCentre(lane.getWidth() * style.trackWidthFraction, lane.getHeight()),
                           style.cornerSize);
    g.setColour(style.thumbColour);
    g.fillRoundedRectangle(juce::Rectangle{0, thumbStart, width, thumbSize - bottomGap}.toFloat(), style.cornerSize);
}

} // namespace vispel
