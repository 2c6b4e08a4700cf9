#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

struct QSScrollbarStyle {
    juce::Colour backgroundColour, trackColour{0xa0202020}, thumbColour{0xa0ffffff};
    /// Below one pixel, the look-and-feel's default is used.
    float thickness = 5;
    float cornerSize = 3;
    /// The track's width as a share of the thumb's.
    float trackWidthFraction = 1;
};

/// Draws a scroll bar as a rounded track with a rounded thumb over it, in the colours of its style.
class QSScrollbarLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool vertical,
                       int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;
    QSScrollbarStyle style;
};

/// Scrolls a component vertically, with a plain rounded scroll bar.
class QSScrollableListView : public juce::Viewport {
public:
    ~QSScrollableListView() override;

    /// The view does not own `content`.
    void setup(juce::Component* content, const QSScrollbarStyle&);

private:
    QSScrollbarLookAndFeel laf;
};

} // namespace vispel
