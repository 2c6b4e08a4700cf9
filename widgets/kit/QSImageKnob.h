#pragma once

#include "widgets/kit/QSContinuousControl.h"

namespace vispel {

/// A rotary knob that turns one image. What stands still behind the cap is its background content.
class QSImageKnob : public QSContinuousControl {
public:
    /// Radians clockwise from upright.
    [[nodiscard]] virtual float valueToAngle(float normalisedValue) const;

    /// Half the sweep, in radians.
    [[nodiscard]] virtual float getRotationRange() const { return rotationRange; }
    virtual void setRotationRange(float radians);

    void paint(juce::Graphics&) override;

    /// The cap, upright. It is scaled to the knob's width.
    juce::Image knobImage;
    float dragSensitivity = 0.45f;

protected:
    /// `angle` is in radians anticlockwise from straight down.
    virtual void paintFallback(juce::Graphics&, float angle);

private:
    [[nodiscard]] float valueChangeFor(juce::Point<float> pixels) const override;

    float rotationRange = 0.75f * juce::MathConstants<float>::pi;
};

} // namespace vispel
