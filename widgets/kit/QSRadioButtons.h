#pragma once

#include "widgets/kit/PressableComponent.h"
#include "widgets/kit/QSBackgroundElement.h"
#include "widgets/kit/QSParameterComponent.h"

#include <array>
#include <span>

namespace vispel {

/// Hears the buttons of a radio group or a tab row.
class QSRadioButtonDelegate {
public:
    virtual ~QSRadioButtonDelegate() = default;

    /// A button that was not selected has been clicked.
    virtual void radioClicked(int index) = 0;
    virtual void radioHoverStarted(int /*index*/) {}
    virtual void radioHoverEnded(int /*index*/) {}
};

/// A row or column of up to ten image buttons that stands for one normalised value.
class QSRadioButtons : public QSParameterComponent, public QSRadioButtonDelegate, public QSBackgroundElement {
public:
    class MouseDelegate {
    public:
        virtual ~MouseDelegate() = default;
        virtual void radioMouseEnter(QSRadioButtons*, int /*index*/) {}
        virtual void radioMouseExit(QSRadioButtons*, int /*index*/) {}
    };

    class RadioButton : public PressableComponent, public QSBackgroundElement {
    public:
        RadioButton() = default;
        RadioButton(juce::Image normal, juce::Image whenSelected, juce::Image whenPressed);

        [[nodiscard]] bool isSelected() const { return selected; }
        void setSelected(bool);

        /// Takes its place at `position` along a row or column, and gives the position of the next button.
        [[nodiscard]] float placeAt(float position, bool inColumn);

        void mouseEnter(const juce::MouseEvent&) override;
        void mouseExit(const juce::MouseEvent&) override;
        void paint(juce::Graphics&) override;

        juce::Image normalImage, selectedImage, pressedImage;
        /// Shown when there is no image. Without it the button shows the letter of its index.
        juce::String label;
        QSRadioButtonDelegate* delegate = nullptr;
        int index = 0;
        /// In a row the gap is empty space after the button; in a column it adds to the button's height.
        float width = 0, height = 0, gap = 0;

    private:
        void clicked() override;
        void setHovered(bool);
        void paintFallback(juce::Graphics&) const;

        bool selected = false, hovered = false;
    };

    /// How a value chooses among n buttons.
    enum class MappingMode {
        nearestStep,  ///< Button i stands for i / (n - 1), and the nearest is selected.
        nearestShare, ///< Button i stands for i / n, and the nearest is selected.
        stepBelow,    ///< Button i stands for i / (n - 1), and the last that the value has reached is selected.
    };

    /// An eleventh button is ignored.
    void addButton(const juce::Image& normal, const juce::Image& selected, const juce::Image& pressed, float width,
                   float height, float gap);

    [[nodiscard]] int getSelectedIndex() const;
    [[nodiscard]] float getValueOfIndex(int index) const;

    /// Neither of these tells the delegate. `syncSelectedIndex` takes the delegate's value and gives its index.
    void selectIndex(int index) { setValue(getValueOfIndex(index)); }
    int syncSelectedIndex();

    using QSParameterComponent::setValue;
    void setValue(float newValue) override;
    void resized() override;

    MouseDelegate* mouseDelegate = nullptr;
    MappingMode mappingMode = MappingMode::nearestStep;
    bool vertical = false;

private:
    void radioClicked(int index) override;
    void radioHoverStarted(int index) override;
    void radioHoverEnded(int index) override;
    [[nodiscard]] std::span<RadioButton> buttonsInUse() { return {buttons.data(), static_cast<std::size_t>(count)}; }

    std::array<RadioButton, 10> buttons;
    int count = 0;
};

} // namespace vispel
