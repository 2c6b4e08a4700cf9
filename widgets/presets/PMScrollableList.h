#pragma once

#include "widgets/presets/PMList.h"

namespace vispel {

/// A thin vertical scroll bar.
class ScrollerLookAndFeel final : public juce::LookAndFeel_V4 {
public:
    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool vertical,
                       int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;
};

/// The scrolling window onto a `PMList`.
class PMScrollableList final : public juce::Viewport {
public:
    ~PMScrollableList() override;

    /// The list stays the caller's, and must outlive this.
    void setList(PMList& listToShow);
    /// Fits the list to its rows. Unless `keepPosition`, the view returns to the top.
    void updateList(bool keepPosition);
    /// Scrolls just far enough to show the list's marked row whole, if it has one.
    void keepSelectedRowInView();

    void resized() override;

private:
    ScrollerLookAndFeel scrollerLookAndFeel;
    PMList* list = nullptr;
};

} // namespace vispel
