#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

inline const juce::Colour fallbackBoxColour{0xa0222222};

/// The look of a button or a switch that has no picture.
inline void drawFallbackBox(juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour fill, const juce::String& text,
                            bool pressed) {
    constexpr float cornerSize = 3;
    g.setColour(fill);
    g.fillRoundedRectangle(bounds.toFloat(), cornerSize);
    g.setColour(juce::Colour{pressed ? 0xf0f0f0f0 : 0xf0ffffff});
    g.drawText(text, bounds, juce::Justification::centred);
}

} // namespace vispel
