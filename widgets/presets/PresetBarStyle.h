#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vispel {

/// The three faces of an image button. A null image draws nothing.
struct PMButtonImages {
    juce::Image normal, pressed, disabled;
};

/// How a preset bar looks.
struct PresetBarStyle {
    juce::Font font;
    float fontSize = 0;
    juce::Image background;     ///< Stretched over the whole bar.
    juce::Colour validColour;   ///< For the name of an item in the library.
    juce::Colour invalidColour; ///< For any other name: an imported file, a deleted or a missing item.
    PMButtonImages previousImages, nextImages;
    juce::Point<float> arrowSize; ///< The width and height at which the arrows are drawn.
    bool hasArrows = true;
};

} // namespace vispel
