#pragma once

#include "widgets/kit/QSButton.h"

#include <span>

namespace vispel {

/// Shows one text out of a table, between a minus and a plus button.
class Stepper : public juce::Component, private QSButton::Delegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void stepperChanged(int id, int value) = 0;
    };

    Stepper();

    /// The table must outlive the stepper. The delegate gets `newId` back with every change.
    void setup(Delegate* newDelegate, int newId, std::span<const char* const> newTexts, int initialValue,
               const juce::Image& minusImage, const juce::Image& plusImage);

    [[nodiscard]] int getValue() const { return value; }
    /// Tells nobody, and repaints only for another value. A value outside the table shows no text, and the next
    /// click leads back into the table.
    void setValue(int);
    [[nodiscard]] juce::String getText() const;

    void paint(juce::Graphics&) override;
    void resized() override;

    QSButton minusButton, plusButton;
    juce::Font font;

private:
    void buttonClicked(QSButton*) override;
    void updateButtons();
    [[nodiscard]] int lastValue() const { return static_cast<int>(texts.size()) - 1; }

    Delegate* delegate = nullptr;
    std::span<const char* const> texts;
    int id = 0, value = 0;
};

} // namespace vispel
