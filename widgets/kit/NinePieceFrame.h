#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vispel {

/// A frame of any size out of one small picture. The picture's quarters are the corners, the two rows and columns
/// across its middle are stretched into the edges, and its centre pixel gives the colour inside.
class NinePieceFrame {
public:
    NinePieceFrame() = default;
    explicit NinePieceFrame(juce::Image picture) : source(std::move(picture)) {}

    [[nodiscard]] bool isValid() const { return source.getWidth() >= 2 && source.getHeight() >= 2; }

    /// The edge of the square corners, in logical pixels.
    [[nodiscard]] float getCornerSize() const;

    /// `bounds` are logical pixels. Draws nothing unless the frame is valid.
    void draw(juce::Graphics&, juce::Rectangle<float> bounds) const;

private:
    juce::Image source;
};

} // namespace vispel
