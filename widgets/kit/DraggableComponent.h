#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// What handles that are dragged by distance share. The mouse is followed on the screen, so the component may be
/// moved during the drag. It is repainted on press and release.
class DraggableComponent : public juce::Component {
public:
    [[nodiscard]] bool isDragging() const { return dragging; }

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

    /// Ignores the mouse until it is pressed again.
    void endDrag();

protected:
    /// The way since the previous call or the press, in the component's pixels. It may destroy the component.
    virtual void draggedBy(juce::Point<float> distance) = 0;

private:
    juce::Point<float> lastMousePosition; // On the screen.
    bool dragging = false;
};

} // namespace vispel
