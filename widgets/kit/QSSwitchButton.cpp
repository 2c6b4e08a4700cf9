/*
 * Flips a two-state switch on each click, reports the new state and draws the image that belongs
 * to it. `setState` is the silent way in, and `clicked` builds on it before it tells the delegate
 * and then `onToggle`.
 */
#include "widgets/kit/QSSwitchButton.h"

#include "widgets/kit/FallbackBox.h"
#include "widgets/kit/Images.h"

namespace vispel {

void QSSwitchButton::setImages(const juce::Image& whenOn, const juce::Image& whenOff, bool initialState,
                               Delegate* newDelegate) {
    onImage = whenOn;
    offImage = whenOff;
    state = initialState;
    delegate = newDelegate;
    repaint();
}

void QSSwitchButton::setState(bool newState) {
    if (std::exchange(state, newState) != newState)
        repaint();
}

void QSSwitchButton::mouseEnter(const juce::MouseEvent&) {
    if (delegate != nullptr)
        delegate->switchMouseEntered(this);
}

void QSSwitchButton::mouseExit(const juce::MouseEvent&) {
    if (delegate != nullptr)
        delegate->switchMouseExited(this);
}

void QSSwitchButton::clicked() {
    // The delegate may delete the switch while it handles the change. The pointer then turns null,
    // and `onToggle`, a member, is not touched. Otherwise `onToggle` gets the state as the
    // delegate left it.
    const SafePointer<Component> self{this};
    setState(!state);
    if (delegate != nullptr)
        delegate->switchChanged(this, state);
    if (self != nullptr && onToggle)
        std::function{onToggle}(this, state); // A copy, which outlives the switch.
}

void QSSwitchButton::paint(juce::Graphics& g) {
    // Both images are needed: with one missing, the fallback is drawn in either state.
    if (onImage.isNull() || offImage.isNull()) {
        paintFallback(g);
        return;
    }
    // The pressed image serves both states, and dimming is left out when it is shown.
    const bool showsPressedImage = isPressed() && pressedImage.isValid();
    const juce::Image& face = showsPressedImage ? pressedImage : state ? onImage : offImage;
    drawStretchedImage(g, face, logicalBoundsOf(face).withCentre(getLocalBounds().toFloat().getCentre()),
                       isPressed() && !showsPressedImage ? pressedOpacity : 1);
}

void QSSwitchButton::paintFallback(juce::Graphics& g) {
    drawFallbackBox(g, getLocalBounds(), fallbackBoxColour, state ? "On" : "Off", isPressed());
}

} // namespace vispel
