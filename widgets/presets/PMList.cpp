/*
 * Stacks rows of equal height and passes their clicks on, together with the list's kind, to one
 * delegate. A click on a row reaches the row first, which is its own `QSListItem` delegate, then
 * the list, then the list's delegate. Rows are known by the index given to `addItem`, not by their
 * place in the list.
 */
#include "widgets/presets/PMList.h"

#include "widgets/presets/PMLook.h"

namespace vispel {
namespace {

constexpr float rowFontHeight = 13, textIndent = 5;
constexpr int deleteButtonWidth = 20;

QSListItemStyle makeRowStyle(const juce::Font& font, bool hasDeleteButton) {
    QSListItemStyle style;
    // Keeps the label clear of the strip in which `Item::resized` puts the delete button.
    style.rightMargin = hasDeleteButton ? deleteButtonWidth : 0;
    QSLabelStyle& label = style.labelStyle;
    label.font = font;
    label.placement = QSPlacement::left;
    label.labelOffset = {textIndent, 0};
    label.cornerSize = 0;
    label.textColour = label.pressedTextColour = label.selectedTextColour = juce::Colours::white;
    label.backgroundColour = label.pressedBackgroundColour = juce::Colours::transparentBlack;
    label.selectedBackgroundColour = juce::Colour{0xff555555};
    return style;
}

} // namespace

PMList::Item::Item(const juce::String& rowText, int index, bool hasDeleteButton, bool startsSelected,
                   PMListItemDelegate& owner, const juce::Font& listFont)
    : QSListItem(rowText, makeRowStyle(listFont, hasDeleteButton)), list(owner) {
    key = index;
    delegate = this;
    setName(rowText);
    setSelected(startsSelected);
    if (hasDeleteButton)
        deleteButton.addTo(*this, "Bin", PMLook::binButton(), deleteAction);
}

void PMList::Item::resized() {
    deleteButton.setBounds(getLocalBounds().removeFromRight(deleteButtonWidth));
}

PMList::PMList(Delegate& owner, Kind listKind)
    : delegate(owner), kind(listKind), font(PMLook::semiBoldFont().withHeight(rowFontHeight)) {}

void PMList::addItem(const juce::String& text, int index, bool hasDeleteButton, bool selected) {
    // The base is private, so the conversion has to happen here, inside the class;
    // `std::make_unique` could not do it.
    PMListItemDelegate& rowDelegate = *this;
    addAndMakeVisible(rows.add(std::make_unique<Item>(text, index, hasDeleteButton, selected, rowDelegate, font)));
}

void PMList::clear() {
    // Deleting a row also takes it off the screen, as a JUCE component leaves its parent when
    // destroyed.
    rows.clear();
}

void PMList::setSelected(int index) {
    for (Item* row : rows)
        row->setSelected(row->key == index);
}

void PMList::itemClicked(int index) {
    // The mark is set before the delegate is told, because the delegate may refill the list and
    // destroy these rows. Nothing may touch them after that call.
    setSelected(index);
    delegate.listItemSelected(kind, index);
}

void PMList::itemDeleteClicked(int index) {
    delegate.listItemAction(kind, index);
}

void PMList::paint(juce::Graphics& g) {
    if (!rows.isEmpty())
        return;
    // About 5:1 against the field the list lies on, where a row's white has 14:1: legible, and still no row.
    g.setColour(juce::Colour{0xff999999});
    g.setFont(font);
    g.drawText("[EMPTY]", getLocalBounds(), juce::Justification::centred);
}

void PMList::resized() {
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setBounds(0, i * rowHeight, getWidth(), rowHeight);
    // Needed when the list is refilled at the same size, so that "[EMPTY]" comes or goes with the
    // rows.
    repaint();
}

} // namespace vispel
