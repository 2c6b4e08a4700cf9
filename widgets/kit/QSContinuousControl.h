#pragma once

#include "widgets/kit/QSBackgroundElement.h"
#include "widgets/kit/QSParameterComponent.h"

namespace vispel {

/// What knobs and sliders share: a drag is one gesture, the wheel changes the value without one, a double-click
/// restores the default, and Alt makes drag and wheel ten times finer.
class QSContinuousControl : public QSParameterComponent, public QSBackgroundElement {
public:
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

protected:
    /// Even a small control takes this many pixels for its whole range.
    static constexpr int shortestTravel = 60;

    /// How much the value grows when the mouse moves by `pixels`.
    [[nodiscard]] virtual float valueChangeFor(juce::Point<float> pixels) const = 0;

private:
    void editBy(double change, juce::ModifierKeys);

    juce::Point<int> lastMousePos;
};

} // namespace vispel
