/*
 * Links a widget's stored value to its delegate in both directions. User edits are stored by
 * setValue and sent by reportValue between beginGesture and endGesture, while updateFromDelegate
 * pulls the value in. Any call to the delegate may destroy the widget, so code that continues
 * after one must first know that the widget still exists.
 */
#include "widgets/kit/QSParameterComponent.h"

namespace vispel {

void QSParameterComponent::setValue(float newValue, bool shouldRepaint) {
    // The new value is stored in either case; the flag only governs the repaint.
    if (std::exchange(value, newValue) != newValue && shouldRepaint)
        repaint();
}

bool QSParameterComponent::updateFromDelegate(bool notify) {
    if (delegate == nullptr)
        return false;
    const float current = delegate->getParameterValue(parameterIndex);
    if (current == value)
        return false;
    setValue(current);
    // The result is a constant because no member may be read after this call.
    if (notify)
        delegate->parameterValueChanged(this, parameterIndex, value);
    return true;
}

// A subclass may look different under the mouse, so both repaint.
void QSParameterComponent::mouseEnter(const juce::MouseEvent&) {
    if (!isEnabled())
        return;
    repaint();
    if (delegate != nullptr)
        delegate->parameterMouseEntered(this, parameterIndex);
}

void QSParameterComponent::mouseExit(const juce::MouseEvent&) {
    if (!isEnabled())
        return;
    repaint();
    if (delegate != nullptr)
        delegate->parameterMouseExited(this, parameterIndex);
}

void QSParameterComponent::editInOneGesture(float newValue) {
    setValue(newValue);
    // Stops at the first step that destroyed the widget; the destructor has then ended the
    // gesture.
    if (beginGesture() && reportValue())
        endGesture();
}

bool QSParameterComponent::beginGesture() {
    // Becomes null when the component is deleted, and lives on the stack, so it can be read after
    // that.
    const SafePointer<Component> self{this};
    // The flag is set before the call, so a nested beginGesture starts no second gesture. Without
    // a delegate it stays false.
    if (delegate != nullptr && !std::exchange(gestureIsOpen, true))
        delegate->parameterGestureStarted(this, parameterIndex);
    return self != nullptr;
}

bool QSParameterComponent::reportValue() {
    const SafePointer<Component> self{this};
    if (delegate != nullptr)
        delegate->parameterValueChanged(this, parameterIndex, value);
    return self != nullptr;
}

void QSParameterComponent::endGesture() {
    // Clearing the flag first makes a second call harmless, such as the destructor's after a mouse
    // release.
    if (std::exchange(gestureIsOpen, false) && delegate != nullptr)
        delegate->parameterGestureEnded(this, parameterIndex);
}

// Descends through plain components but not into a parameter component, whose own children are
// left alone.
void refreshParameterComponents(juce::Component& root) {
    // By index, so that the walk survives a change of the children.
    for (int i = 0; i < root.getNumChildComponents(); ++i) {
        juce::Component& child = *root.getChildComponent(i);
        auto* widget = dynamic_cast<QSParameterComponent*>(&child);
        if (widget == nullptr)
            refreshParameterComponents(child);
        else if (widget->getParameterIndex() != QSParameterComponent::unbound)
            widget->updateFromDelegate(false);
    }
}

} // namespace vispel
