#include "widgets/presets/PMList.h"

#include "widgets/presets/PMLook.h"

namespace vispel {
namespace {

constexpr float rowFontHeight = 13;
constexpr int textIndent = 5, deleteButtonWidth = 20;

// A list that has moved this far between press and release was being scrolled, not clicked.
constexpr int scrollThreshold = 2;

} // namespace

PMList::Item::Item(const juce::String& text, int key, bool hasDeleteButton, bool startsSelected,
                   PMListItemDelegate& list, const juce::Font& listFont)
    : delegate(list), font(listFont), index(key), selected(startsSelected) {
    setName(text);
    if (hasDeleteButton)
        deleteButton.addTo(*this, "Bin", PMLook::binButton(), *this);
}

void PMList::Item::setSelected(bool shouldBeSelected) {
    if (std::exchange(selected, shouldBeSelected) != shouldBeSelected)
        repaint();
}

int PMList::Item::getListY() const {
    const juce::Component* list = getParentComponent();
    return list != nullptr ? list->getY() : 0;
}

void PMList::Item::mouseDown(const juce::MouseEvent& event) {
    pressY = getListY();
    PressableComponent::mouseDown(event);
}

void PMList::Item::clicked() {
    // Nothing may follow the call: loading a preset refills the list, which destroys this row.
    if (!selected && std::abs(getListY() - pressY) < scrollThreshold)
        delegate.itemClicked(index);
}

void PMList::Item::clicked(PMSimpleButton*) {
    delegate.itemDeleteClicked(index);
}

void PMList::Item::paint(juce::Graphics& g) {
    if (selected)
        g.fillAll(juce::Colour{0xff555555});
    g.setColour(juce::Colours::white);
    g.setFont(font);
    g.drawText(getName(), getLocalBounds().withTrimmedLeft(textIndent), juce::Justification::centredLeft);
}

void PMList::Item::resized() {
    deleteButton.setBounds(getLocalBounds().removeFromRight(deleteButtonWidth));
}

PMList::PMList(Delegate& owner, Kind listKind)
    : delegate(owner), kind(listKind), font(PMLook::semiBoldFont().withHeight(rowFontHeight)) {}

void PMList::addItem(const juce::String& text, int index, bool hasDeleteButton, bool selected) {
    PMListItemDelegate& rowDelegate = *this;
    addAndMakeVisible(rows.add(std::make_unique<Item>(text, index, hasDeleteButton, selected, rowDelegate, font)));
}

void PMList::clear() {
    rows.clear();
}

void PMList::setSelected(int index) {
    for (Item* row : rows)
        row->setSelected(row->getIndex() == index);
}

void PMList::itemClicked(int index) {
    setSelected(index);
    delegate.listItemSelected(kind, index);
}

void PMList::itemDeleteClicked(int index) {
    delegate.listItemAction(kind, index);
}

void PMList::paint(juce::Graphics& g) {
    if (!rows.isEmpty())
        return;
    g.setColour(juce::Colour{0xff202020});
    g.setFont(font);
    g.drawText("[EMPTY]", getLocalBounds(), juce::Justification::centred);
}

void PMList::resized() {
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setBounds(0, i * rowHeight, getWidth(), rowHeight);
    repaint();
}

} // namespace vispel
