#pragma once

#include "widgets/kit/QSListItem.h"
#include "widgets/presets/PMSimpleButton.h"

namespace vispel {

/// What a row tells its list. Either call may destroy the row.
class PMListItemDelegate {
public:
    virtual ~PMListItemDelegate() = default;
    virtual void itemClicked(int index) = 0;
    virtual void itemDeleteClicked(int index) = 0;
};

/// The category list or the preset list. Its height is set by the `PMScrollableList` that shows it.
class PMList final : public juce::Component, private PMListItemDelegate {
public:
    enum class Kind { categories = 0, presets = 1 };

    /// Either call may refill the list.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void listItemSelected(Kind kind, int index) = 0;
        /// A row's delete button was clicked.
        virtual void listItemAction(Kind kind, int index) = 0;
    };

    /// A row like those of the kit's lists, with room for a delete button at its right end.
    class Item final : public QSListItem, private QSListItem::Delegate {
    public:
        Item(const juce::String& rowText, int index, bool hasDeleteButton, bool startsSelected,
             PMListItemDelegate& owner, const juce::Font& listFont);

        void resized() override;

    private:
        struct DeleteAction final : PMSimpleButton::Delegate {
            explicit DeleteAction(Item& owner) : row(owner) {}
            void clicked(PMSimpleButton*) override { row.list.itemDeleteClicked(row.key); }
            Item& row;
        };

        void itemClicked(QSListItem*) override { list.itemClicked(key); }

        PMListItemDelegate& list;
        DeleteAction deleteAction{*this};
        PMSimpleButton deleteButton;
    };

    static constexpr int rowHeight = 24;

    PMList(Delegate& owner, Kind listKind);

    /// Appends a row, which is known to the delegate by `index`. Call `resized` once the list is filled.
    void addItem(const juce::String& text, int index, bool hasDeleteButton, bool selected);
    void clear();
    /// Marks the row with this index and no other; -1 marks none.
    void setSelected(int index);
    [[nodiscard]] int getNumRows() const { return rows.size(); }

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void itemClicked(int index) override;
    void itemDeleteClicked(int index) override;

    Delegate& delegate;
    const Kind kind;
    const juce::Font font;
    juce::OwnedArray<Item> rows;
};

} // namespace vispel
