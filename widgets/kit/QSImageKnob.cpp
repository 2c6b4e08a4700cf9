/*
 * Shows the value as a rotation, either of the knob image or, without a valid one, of a dot on a
 * disc, and turns vertical drags into value changes.
 */
#include "widgets/kit/QSImageKnob.h"

#include "widgets/kit/Images.h"

namespace vispel {

float QSImageKnob::valueToAngle(float normalisedValue) const {
    // 0 gives -rotationRange, 0.5 upright and 1 +rotationRange.
    return 2 * rotationRange * normalisedValue - rotationRange;
}

void QSImageKnob::setRotationRange(float radians) {
    if (std::exchange(rotationRange, radians) != radians)
        repaint();
}

float QSImageKnob::valueChangeFor(juce::Point<float> pixels) const {
    // Up is negative y, so dragging up raises the value. A knob 40 pixels high counts as 60: 60
    // pixels up add 0.45 at the default sensitivity.
    return -pixels.y * dragSensitivity / static_cast<float>(std::max(shortestTravel, getHeight()));
}

void QSImageKnob::paint(juce::Graphics& g) {
    const float angle = valueToAngle(value);
    if (knobImage.isValid())
        drawRotatedImage(g, knobImage, getLocalBounds().toFloat(), 1, angle);
    else
        paintFallback(g, juce::MathConstants<float>::pi - angle);
}

void QSImageKnob::paintFallback(juce::Graphics& g, float angle) {
    constexpr float dotSize = 5;
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(juce::Colour{0xa0222222});
    g.fillEllipse(bounds);

    const auto orbit = bounds.reduced(dotSize);
    // At value 0.5 the angle is pi, whose cosine of -1 puts the dot at the top.
    const juce::Point fromCentre{std::sin(angle) * orbit.getWidth() / 2, std::cos(angle) * orbit.getHeight() / 2};
    g.setColour(juce::Colour{0xfff0f0f0});
    g.fillEllipse(juce::Rectangle{dotSize, dotSize}.withCentre(bounds.getCentre() + fromCentre));
}

} // namespace vispel
