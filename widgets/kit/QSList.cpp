/*
 * Fills a popup with a grid of rows and keeps the selection, the list button and the delegate in
 * step. A click on the button shows the popup; a click on a row comes back through itemClicked,
 * which selects the row before it tells the delegate. Row keys are indices into rows, and the
 * layout derives column and line from them.
 */
#include "widgets/kit/QSList.h"

namespace vispel {

void QSList::setup(QSListStyle newStyle, juce::Component* popupParent, Delegate* newDelegate) {
    style = std::move(newStyle);
    delegate = newDelegate;
    QSPopupView::setup(popupParent, style.frameImage, style.plateColour, juce::Colour{0xff202020});
    // From here on only this safe pointer is used, since the raw one in the style does not become
    // null when the button is destroyed.
    listButton = style.listButton;
    if (listButton != nullptr)
        listButton->delegate = this;

    if (style.scrollable) {
        scrollView.setup(&content, style.scrollbar);
        addAndMakeVisible(scrollView);
    } else {
        addAndMakeVisible(content);
    }
}

QSList::~QSList() {
    // Another list may have made itself the button's delegate since; that link must stay.
    if (listButton != nullptr && listButton->delegate == this)
        listButton->delegate = nullptr;
}

void QSList::addItem(std::unique_ptr<QSListItem> item) {
    // The size before the push, so keys count from 0 in the order of adding.
    item->key = static_cast<int>(rows.size());
    item->delegate = this;
    rows.push_back(std::move(item));
}

void QSList::attachItems() {
    for (const auto& row : rows)
        content.addAndMakeVisible(*row);
}

void QSList::setSelected(int key) {
    for (const auto& row : rows) {
        row->setSelected(row->key == key);
        if (row->isSelected())
            showOnListButton(*row);
    }
}

void QSList::showOnListButton(const QSListItem& row) const {
    if (listButton == nullptr)
        return;
    listButton->setText(row.getDisplayText());
    // A row without an icon leaves the button's present icon in place.
    if (const QSListItemStyle& look = row.getStyle(); look.icon.isValid())
        listButton->setIcon(look.icon, static_cast<int>(look.iconWidth), static_cast<int>(look.iconHeight));
}

int QSList::getSelectedKey() const {
    for (const auto& row : rows)
        if (row->isSelected())
            return row->key;
    return noSelection;
}

void QSList::itemClicked(QSListItem* item) {
    // Selecting first lets the delegate read the new choice with getSelectedKey.
    setSelected(item->key);
    if (delegate != nullptr)
        delegate->listItemSelected(this, item);
}

void QSList::resized() {
    const auto inner = getInnerBounds();
    if (style.scrollable) {
        constexpr float scrollbarGap = 4;
        const auto width =
            static_cast<int>(static_cast<float>(inner.getWidth()) - style.scrollbar.thickness - scrollbarGap);
        scrollView.setBounds(inner);
        content.setBounds(0, 0, width, layOutRows(width));
    } else {
        content.setBounds(inner);
        layOutRows(inner.getWidth());
    }
    QSPopupView::resized();
}

int QSList::layOutRows(int width) {
    const int columns = std::max(1, style.columns);
    // The last column needs no gap after it, so one gap is added before dividing: width 200 with 2
    // columns and a gap of 10 gives a pitch of 105 and rows 95 wide, ending at 200.
    const float columnPitch = (static_cast<float>(width) + style.columnGap) / static_cast<float>(columns);
    // Row heights are cut to whole pixels below, so the pitch is built from the cut height too.
    const float linePitch = std::trunc(style.rowHeight) + style.rowGap;
    for (const auto& row : rows) {
        const int column = row->key % columns, line = row->key / columns;
        row->setBounds(static_cast<int>(static_cast<float>(column) * columnPitch),
                       static_cast<int>(static_cast<float>(line) * linePitch),
                       static_cast<int>(columnPitch - style.columnGap), static_cast<int>(style.rowHeight));
    }
    return rows.empty() ? 0 : rows.back()->getBottom();
}

} // namespace vispel
