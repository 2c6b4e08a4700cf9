/*
 * Keeps an index into a table of texts, draws the text it points to and moves it by one for a
 * click on either button. Whatever changes the index ends in `updateButtons`, which disables a
 * button that would lead out of the table. A click goes through `setValue` and then tells the
 * delegate, while `setup` and `setValue` themselves stay silent.
 */
#include "widgets/kit/Stepper.h"

namespace vispel {
namespace {

constexpr int buttonSize = 24;
constexpr float buttonImageSize = 17;

} // namespace

Stepper::Stepper() {
    addAndMakeVisible(minusButton);
    addAndMakeVisible(plusButton);
    updateButtons();
}

void Stepper::setup(Delegate* newDelegate, int newId, std::span<const char* const> newTexts, int initialValue,
                    const juce::Image& minusImage, const juce::Image& plusImage) {
    minusButton.setImages(minusImage, buttonImageSize, buttonImageSize, this);
    plusButton.setImages(plusImage, buttonImageSize, buttonImageSize, this);
    delegate = newDelegate;
    id = newId;
    texts = newTexts;
    // Stored directly, since `setValue` would return early for an unchanged value and leave the
    // buttons fitted to the old table.
    value = initialValue;
    updateButtons();
}

void Stepper::setValue(int newValue) {
    if (std::exchange(value, newValue) == newValue)
        return;
    updateButtons();
    repaint();
}

juce::String Stepper::getText() const {
    // An empty table has a last value of -1, so no index passes.
    return value >= 0 && value <= lastValue() ? texts[static_cast<std::size_t>(value)] : "";
}

void Stepper::updateButtons() {
    minusButton.setEnabled(value > 0);
    plusButton.setEnabled(value < lastValue());
}

void Stepper::buttonClicked(QSButton* button) {
    // Brings a stray value back: with three texts, minus turns 7 into 2, and plus turns -5 into 0.
    setValue(button == &minusButton ? std::min(value - 1, lastValue()) : std::max(value + 1, 0));
    if (delegate != nullptr)
        delegate->stepperChanged(id, value);
}

void Stepper::resized() {
    minusButton.setBounds(0, 0, buttonSize, buttonSize);
    plusButton.setBounds(getWidth() - buttonSize, 0, buttonSize, buttonSize);
}

void Stepper::paint(juce::Graphics& g) {
    g.setColour(juce::Colours::white);
    g.setFont(font);
    g.drawText(getText(), getLocalBounds(), juce::Justification::centred);
}

} // namespace vispel
