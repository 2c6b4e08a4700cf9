#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// What everything that is clicked shares: it looks pressed while the mouse is down, and a release inside it is a
/// click.
class PressableComponent : public juce::Component {
public:
    [[nodiscard]] bool isPressed() const { return pressed; }

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;

protected:
    /// Whether a release exactly on the right or the bottom edge is still a click.
    enum class FarEdges { excluded, included };

    /// For a picture that has no pressed variant.
    static constexpr float pressedOpacity = 0.8f;

    explicit PressableComponent(FarEdges edges = FarEdges::excluded) : farEdges(edges) {}

    /// While this is false the component neither looks pressed nor is clicked.
    [[nodiscard]] virtual bool acceptsPress() const { return true; }

    /// The last thing that a release does, so it may destroy the component.
    virtual void clicked() = 0;

private:
    void setPressed(bool);

    FarEdges farEdges;
    bool pressed = false;
};

} // namespace vispel
