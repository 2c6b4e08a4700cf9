/*
 * Lays out a group of image buttons and converts between a normalised value and the index of a
 * button. The value is the group's real state: `setValue` works out the index from it and marks
 * the matching button. A click takes the opposite way, from the button through `radioClicked` to
 * the value its index stands for. Each button draws itself from its images, or as a letter or
 * label when it has none.
 */
#include "widgets/kit/QSRadioButtons.h"

#include "widgets/kit/Images.h"

namespace vispel {

QSRadioButtons::RadioButton::RadioButton(juce::Image normal, juce::Image whenSelected, juce::Image whenPressed)
    : normalImage(std::move(normal)), selectedImage(std::move(whenSelected)), pressedImage(std::move(whenPressed)) {}

void QSRadioButtons::RadioButton::setSelected(bool shouldBeSelected) {
    // `setValue` calls this on all buttons in use, so those that keep their state are not drawn
    // again.
    if (std::exchange(selected, shouldBeSelected) != shouldBeSelected)
        repaint();
}

// Bounds are cut to whole pixels, but the returned position keeps its fraction, so rounding errors
// do not add up along the row. With a width of 10.5 and no gap, the buttons start at 0, 10 and 21.
float QSRadioButtons::RadioButton::placeAt(float position, bool inColumn) {
    const auto whole = [](float pixels) { return static_cast<int>(pixels); };
    if (inColumn)
        setBounds(0, whole(position), whole(width), whole(height + gap));
    else
        setBounds(whole(position), 0, whole(width), whole(height));
    return position + (inColumn ? height : width) + gap;
}

void QSRadioButtons::RadioButton::setHovered(bool isHovered) {
    hovered = isHovered;
    if (normalImage.isNull()) // Only the fallback shows it.
        repaint();
}

void QSRadioButtons::RadioButton::mouseEnter(const juce::MouseEvent&) {
    setHovered(true);
    if (delegate != nullptr)
        delegate->radioHoverStarted(index);
}

void QSRadioButtons::RadioButton::mouseExit(const juce::MouseEvent&) {
    setHovered(false);
    if (delegate != nullptr)
        delegate->radioHoverEnded(index);
}

void QSRadioButtons::RadioButton::clicked() {
    // A click on the selected button is dropped here, so the delegate hears of changes alone.
    if (!selected && delegate != nullptr)
        delegate->radioClicked(index);
}

void QSRadioButtons::RadioButton::paint(juce::Graphics& g) {
    if (normalImage.isNull()) {
        paintFallback(g);
        return;
    }
    const juce::Image& whenPressed = pressedImage.isValid() ? pressedImage : selectedImage;
    const juce::Image& face = selected ? selectedImage : isPressed() ? whenPressed : normalImage;
    drawStretchedImage(g, face, getLocalBounds().toFloat());
}

void QSRadioButtons::RadioButton::paintFallback(juce::Graphics& g) const {
    g.fillAll(juce::Colour{selected ? 0xa0202020 : 0xf0202020});
    g.setColour(juce::Colour{selected ? 0xf0f0f0f0 : hovered ? 0xf0ffffff : 0xa0e0e0e0});
    // From index 26 on, the substring is empty and an unlabelled button shows no letter.
    const auto letter = juce::String("ABCDEFGHIJKLMNOPQRSTUVWXYZ").substring(index, index + 1);
    g.drawText(label.isEmpty() ? letter : label, getLocalBounds(), juce::Justification::centred);
}

void QSRadioButtons::addButton(const juce::Image& normal, const juce::Image& selected, const juce::Image& pressed,
                               float width, float height, float gap) {
    if (count == std::ssize(buttons))
        return;
    RadioButton& button = buttons[static_cast<std::size_t>(count)];
    button.normalImage = normal;
    button.selectedImage = selected;
    button.pressedImage = pressed;
    button.width = width;
    button.height = height;
    button.gap = gap;
    // Takes the old count as the index, then raises the count, which also brings the button into
    // `buttonsInUse`.
    button.index = count++;
    button.delegate = this;
    addAndMakeVisible(button);
}

// With four buttons and a value of 0.5, `nearestStep` rounds 1.5 up to 2, `nearestShare` gets 2
// from 0.5 * 4, and `stepBelow` cuts 1.5 down to 1. The cap in `nearestShare` matters near the
// top, where a value of 1 would otherwise give index 4.
int QSRadioButtons::getSelectedIndex() const {
    const auto lastIndex = static_cast<float>(count - 1);
    switch (mappingMode) {
    case MappingMode::nearestStep:
        return static_cast<int>(std::lround(value * lastIndex));
    case MappingMode::nearestShare:
        return static_cast<int>(std::lround(std::min(value * static_cast<float>(count), lastIndex)));
    case MappingMode::stepBelow:
        return static_cast<int>(std::lround(std::trunc(value * lastIndex)));
    }
    return 0;
}

// Button 1 of four stands for 0.25 with `nearestShare` and for a third in the other modes. A
// single button has no steps in those modes, so it gets 0 instead of a division by zero. An index
// out of range is clamped to an end of the value range.
float QSRadioButtons::getValueOfIndex(int index) const {
    const int steps = mappingMode == MappingMode::nearestShare ? count : count - 1;
    return steps > 0 ? std::clamp(static_cast<float>(index) / static_cast<float>(steps), 0.0f, 1.0f) : 0;
}

int QSRadioButtons::syncSelectedIndex() {
    // Without a delegate the present value is applied again, which still refreshes the selection,
    // for example after `mappingMode` has changed.
    setValue(delegate != nullptr ? delegate->getParameterValue(parameterIndex) : value);
    return getSelectedIndex();
}

void QSRadioButtons::setValue(float newValue) {
    value = newValue;
    const int selectedIndex = getSelectedIndex();
    for (RadioButton& button : buttonsInUse())
        button.setSelected(button.index == selectedIndex);
}

void QSRadioButtons::resized() {
    float position = 0;
    for (RadioButton& button : buttonsInUse())
        position = button.placeAt(position, vertical);
}

void QSRadioButtons::radioClicked(int index) {
    // Passes on a value and leaves the buttons' `selected` flags alone; those are set in
    // `setValue`.
    editInOneGesture(getValueOfIndex(index));
}

void QSRadioButtons::radioHoverStarted(int index) {
    if (mouseDelegate != nullptr)
        mouseDelegate->radioMouseEnter(this, index);
}

void QSRadioButtons::radioHoverEnded(int index) {
    if (mouseDelegate != nullptr)
        mouseDelegate->radioMouseExit(this, index);
}

} // namespace vispel
