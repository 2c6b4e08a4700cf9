#pragma once

#include "widgets/kit/QSListButton.h"
#include "widgets/kit/QSListItem.h"
#include "widgets/kit/QSPopupView.h"
#include "widgets/kit/QSScrollableListView.h"

#include <memory>
#include <vector>

namespace vispel {

struct QSListStyle {
    juce::Image frameImage;
    int columns = 1;
    float rowHeight = 20, columnGap = 0, rowGap = 0;
    bool scrollable = false;
    juce::Colour plateColour{0x7f000000};
    /// Opens the list and shows its choice. Not owned, and not needed.
    QSListButton* listButton = nullptr;
    QSScrollbarStyle scrollbar;
};

/// A drop-down list: a popup with a grid of rows, at most one of them selected.
class QSList : public QSPopupView, public QSButton::Delegate, public QSListItem::Delegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// The list stays open until the delegate hides it.
        virtual void listItemSelected(QSList*, QSListItem*) = 0;
        virtual void onListAux() {}
    };

    static constexpr int noSelection = -1;

    QSList() = default;
    /// Leaves the list button, which may outlive the list, opening nothing.
    ~QSList() override;

    /// Call once, then `addItem` for each row, then `attachItems`. The list makes itself the delegate of the style's
    /// list button, so give that button its picture with `setImage`, which leaves the delegate alone.
    void setup(QSListStyle newStyle, juce::Component* popupParent, Delegate* newDelegate);
    void addItem(std::unique_ptr<QSListItem>);
    void attachItems();

    /// Tells nobody. A key that no row has selects none, and leaves the list button as it is.
    void setSelected(int key);
    [[nodiscard]] int getSelectedKey() const;

    void resized() override;

private:
    void buttonClicked(QSButton*) override { show(); }
    void itemClicked(QSListItem*) override;
    void showOnListButton(const QSListItem&) const;
    /// Gives the height that the rows take.
    int layOutRows(int width);

    QSListStyle style;
    /// The style's button, as long as it exists.
    SafePointer<QSListButton> listButton;
    Delegate* delegate = nullptr;
    juce::Component content;
    QSScrollableListView scrollView;
    std::vector<std::unique_ptr<QSListItem>> rows;
};

} // namespace vispel
