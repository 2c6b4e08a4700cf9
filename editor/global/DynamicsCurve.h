#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// Shows how a channel's level answers velocity: the diagonal at 0.5, bowed upwards below that and downwards above.
class DynamicsCurve : public juce::Component {
public:
    /// `curve` is the parameter's normalised value. Only another value repaints.
    void setValue(float curve);

    void paint(juce::Graphics&) override;
    void resized() override;

    /// A nine-piece frame. Set it before the first layout.
    juce::Image frameImage;

private:
    [[nodiscard]] juce::Path makeCurve() const;

    juce::Image stretchedFrame;
    float value = 1;
};

} // namespace vispel
