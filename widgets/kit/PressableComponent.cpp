/*
 * Tracks a press from mouse down to release and turns a release inside the bounds into clicked().
 */
#include "widgets/kit/PressableComponent.h"

namespace vispel {

void PressableComponent::mouseDown(const juce::MouseEvent&) {
    setPressed(acceptsPress());
}

void PressableComponent::mouseUp(const juce::MouseEvent& event) {
    if (!pressed)
        return;
    setPressed(false);
    // contains() leaves out the far edges: at width 20, x = 20 counts only with the extra pixel.
    const int extra = farEdges == FarEdges::included ? 1 : 0;
    if (acceptsPress() && juce::Rectangle{getWidth() + extra, getHeight() + extra}.contains(event.getPosition()))
        clicked();
}

void PressableComponent::setPressed(bool isDown) {
    if (std::exchange(pressed, isDown) != isDown)
        repaint();
}

} // namespace vispel
