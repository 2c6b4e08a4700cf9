#include "widgets/kit/DraggableComponent.h"

namespace vispel {

void DraggableComponent::mouseDown(const juce::MouseEvent& event) {
    dragging = true;
    lastMousePosition = localPointToGlobal(event.position);
    repaint();
}

void DraggableComponent::mouseDrag(const juce::MouseEvent& event) {
    if (!dragging)
        return;
    // Back in our own pixels, so that the handle keeps up with the mouse in a window that the host has scaled.
    const auto previous = getLocalPoint(nullptr, lastMousePosition);
    lastMousePosition = localPointToGlobal(event.position);
    draggedBy(event.position - previous);
}

void DraggableComponent::mouseUp(const juce::MouseEvent&) {
    endDrag();
}

void DraggableComponent::endDrag() {
    if (std::exchange(dragging, false))
        repaint();
}

} // namespace vispel
