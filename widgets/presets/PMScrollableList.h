#pragma once

#include "widgets/kit/QSScrollableListView.h"
#include "widgets/presets/PMList.h"

namespace vispel {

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
    QSScrollbarLookAndFeel scrollerLookAndFeel;
    PMList* list = nullptr;
};

} // namespace vispel
