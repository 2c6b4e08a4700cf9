/*
 * Turns drags, the wheel and double-clicks into changes of a value from 0 to 1. Drag and wheel
 * meet in editBy, which scales, clamps, stores and then reports; a subclass says through
 * valueChangeFor what a pixel is worth.
 */
#include "widgets/kit/QSContinuousControl.h"

namespace vispel {
namespace {

constexpr double fineFactor = 0.1;
constexpr double valuePerWheelUnit = 0.2;

} // namespace

void QSContinuousControl::mouseDown(const juce::MouseEvent& event) {
    if (!isEnabled())
        return;
    lastMousePos = event.getMouseDownPosition();
    // Last, because the delegate may destroy the widget during this call.
    beginGesture();
}

void QSContinuousControl::mouseDrag(const juce::MouseEvent& event) {
    if (!isEnabled())
        return;
    const auto pixels = event.getPosition() - lastMousePos;
    // Steps are relative, so pressing Alt in mid-drag slows what follows without making the value
    // jump.
    lastMousePos = event.getPosition();
    editBy(valueChangeFor(pixels.toFloat()), event.mods);
}

void QSContinuousControl::mouseUp(const juce::MouseEvent&) {
    endGesture(); // Even if the control has been disabled since the press.
}

void QSContinuousControl::mouseDoubleClick(const juce::MouseEvent&) {
    if (isEnabled() && delegate != nullptr)
        editInOneGesture(delegate->getParameterDefault(parameterIndex));
}

void QSContinuousControl::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    if (isEnabled())
        editBy(wheel.deltaY * valuePerWheelUnit, event.mods);
}

void QSContinuousControl::editBy(double change, juce::ModifierKeys modifiers) {
    // A wheel deltaY of 0.5 with Alt held adds 0.5 * 0.2 * 0.1 = 0.01.
    const double edited = value + change * (modifiers.isAltDown() ? fineFactor : 1);
    setValue(std::clamp(static_cast<float>(edited), 0.0f, 1.0f));
    reportValue();
}

} // namespace vispel
