#pragma once

#include "widgets/kit/PressableComponent.h"
#include "widgets/kit/QSLabelStyle.h"

namespace vispel {

struct QSListItemStyle {
    /// Its placement, `left` or `right`, aligns the text; any other centres it.
    QSLabelStyle labelStyle;
    juce::Image icon;
    float iconWidth = 10, iconHeight = 10, iconInset = 0;
    bool iconOnRight = true;
    /// Kept free of text, for a button that lies on the row.
    float rightMargin = 0;
};

/// A row of a `QSList`.
class QSListItem : public PressableComponent {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// A row that was not selected has been clicked.
        virtual void itemClicked(QSListItem*) = 0;
    };

    explicit QSListItem(const juce::String& rowText, QSListItemStyle rowStyle = {});

    [[nodiscard]] const juce::String& getText() const { return text; }
    [[nodiscard]] const QSListItemStyle& getStyle() const { return style; }

    /// What the list button shows for this row, if that is not the row's own text.
    void setButtonText(const juce::String& shortText) { buttonText = shortText; }
    [[nodiscard]] const juce::String& getDisplayText() const { return buttonText.isEmpty() ? text : buttonText; }

    [[nodiscard]] bool isSelected() const { return selected; }
    void setSelected(bool);

    void mouseDown(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;

    /// The row's position in its list. `QSList::addItem` sets both.
    int key = 0;
    Delegate* delegate = nullptr;

private:
    void clicked() override;
    [[nodiscard]] int getParentY() const;

    QSListItemStyle style;
    juce::String text, buttonText;
    int mouseDownParentY = 0;
    bool selected = false;
};

} // namespace vispel
