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

    void resized() override;

private:
    QSScrollbarLookAndFeel scrollerLookAndFeel;
    PMList* list = nullptr;
};

} // namespace vispel
