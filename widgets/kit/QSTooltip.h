#pragma once

#include "widgets/kit/QSPlacement.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// Marks the component that takes in the tooltips of the widgets inside it.
class QSTooltipParent {};

/// A text bubble that fades in beside a widget, and fades out once `shown` is cleared.
class QSTooltip : public juce::Component, public juce::Timer {
public:
    QSTooltip();

    /// Moves the bubble into the target's `QSTooltipParent` (or else its top-level component), `margin` away from
    /// the target and no further than that host's edges. Clears the text, so call `setText` afterwards.
    virtual void showFor(juce::Component* target, int width, int height, QSPlacement placement, float margin,
                         juce::Point<float> offset = {},
                         juce::Justification textJustification = juce::Justification::centred);

    [[nodiscard]] const juce::String& getText() const { return text; }
    void setText(const juce::String&);

    void paint(juce::Graphics&) override;
    void timerCallback() override;

    bool shown = false;

    juce::Colour textColour{0xa0000000}, fillColour{0xd0ffffe0}, outlineColour{0xa0000000};
    juce::Font font;
    float outlineThickness = 0.5f;
    /// Zero makes the bubble square.
    float cornerSize = 2;
    /// How much of its opacity the bubble gains or loses in a tick.
    float fadeStep = 0.1f;

protected:
    virtual void paintBubble(juce::Graphics&);
    virtual void paintText(juce::Graphics&);

private:
    juce::String text;
    juce::Justification justification = juce::Justification::centred;
    float fadeLevel = 0;
};

} // namespace vispel
