/*
 * Draws a power curve of velocity inside a stretched frame. setValue stores the parameter and asks
 * for a repaint, resized stretches the frame once per size, and paint builds the path anew.
 */
#include "editor/global/DynamicsCurve.h"

#include "widgets/kit/Images.h"

namespace vispel {
namespace {

constexpr int sideMargin = 3, verticalMargin = 5;
constexpr float frameOpacity = 0.5f, lineWidth = 2;
const juce::Colour lineColour{0xaaeeeeee};

// Two straight ramps that meet at exponent 1: 0.25 gives 0.65, 0.5 gives 1 and 0.75 gives 2.
float exponentFor(float curve) {
    constexpr float softest = 0.3f, hardest = 3;
    return curve < 0.5f ? std::lerp(softest, 1.0f, 2 * curve) : std::lerp(1.0f, hardest, 2 * curve - 1);
}

} // namespace

void DynamicsCurve::setValue(float curve) {
    if (std::exchange(value, curve) != curve)
        repaint();
}

void DynamicsCurve::resized() {
    stretchedFrame = stretchNinePatchImage(frameImage, getWidth(), getHeight());
}

juce::Path DynamicsCurve::makeCurve() const {
    const auto plot = getLocalBounds().reduced(sideMargin, verticalMargin);
    const float exponent = exponentFor(value);
    juce::Path curve;
    curve.startNewSubPath(plot.getBottomLeft().toFloat());
    // At exponent 2, half velocity lies a quarter of the way up. A plot without width skips the
    // loop, and with it the division.
    for (int column = 1; column < plot.getWidth(); ++column) {
        const float velocity = static_cast<float>(column) / static_cast<float>(plot.getWidth());
        curve.lineTo(plot.toFloat().getRelativePoint(velocity, 1 - std::pow(velocity, exponent)));
    }
    return curve;
}

void DynamicsCurve::paint(juce::Graphics& g) {
    drawStretchedImage(g, stretchedFrame, getLocalBounds().toFloat(), frameOpacity);
    g.setColour(lineColour);
    g.strokePath(makeCurve(), juce::PathStrokeType(lineWidth));
}

} // namespace vispel
