#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vispel {

/// Pictures and background caches have this many pixels to a logical pixel, in each direction.
inline constexpr int imageScale = 2;

/// The size at which a picture is meant to be shown, at (0, 0). Empty for the null image.
[[nodiscard]] juce::Rectangle<float> logicalBoundsOf(const juce::Image&);

/// Stretches the whole image over `bounds`, whatever colour is set, and leaves `g` as it was. Skips the null image.
void drawStretchedImage(juce::Graphics& g, const juce::Image&, juce::Rectangle<float> bounds, float opacity = 1);

/// Turns the image clockwise about its centre, and scales it to the width of `bounds`. Skips the null image.
void drawRotatedImage(juce::Graphics&, const juce::Image&, juce::Rectangle<float> bounds, float opacity,
                      float angleRadians);

/// The `NinePieceFrame` of `source` as a picture for a logical size. Null when the source is, or the size is empty.
[[nodiscard]] juce::Image stretchNinePatchImage(const juce::Image& source, int width, int height);

} // namespace vispel
