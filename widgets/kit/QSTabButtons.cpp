/*
 * Keeps tab buttons paired with pages and shows the chosen page in the container. A tab's index is
 * its place in `tabs`, and both the button and the page carry it.
 */
#include "widgets/kit/QSTabButtons.h"

namespace vispel {

void QSTabButtons::addTab(std::unique_ptr<QSRadioButtons::RadioButton> button, float width, float height, float gap,
                          QSTab* page) {
    button->delegate = this;
    // Read before the entry is pushed, so the first tab gets 0. `page` must not be null.
    button->index = page->tabIndex = static_cast<int>(tabs.size());
    button->width = width;
    button->height = height;
    button->gap = gap;
    addAndMakeVisible(*button);
    tabs.push_back({std::move(button), page});
}

void QSTabButtons::setSelectedTab(int index) {
    for (const TabEntry& tab : tabs) {
        tab.button->setSelected(tab.button->index == index);
        if (container == nullptr)
            continue;
        // Each page is taken out first, even the chosen one, so adding that one again puts it on
        // top.
        container->removeChildComponent(tab.page);
        if (tab.button->isSelected())
            container->addAndMakeVisible(tab.page);
    }
}

void QSTabButtons::radioClicked(int index) {
    setSelectedTab(index);
    // The page is already in place when the delegate hears of it.
    if (delegate != nullptr)
        delegate->tabSelected(this, tabs[static_cast<std::size_t>(index)].page);
}

void QSTabButtons::resized() {
    float position = 0;
    for (const TabEntry& tab : tabs)
        position = tab.button->placeAt(position, vertical);
}

} // namespace vispel
