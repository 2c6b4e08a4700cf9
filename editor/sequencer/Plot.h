#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace vispel {

/// Maps a view's pixels to beats across and to a depth down: 0 at the plot's top edge, 1 at its bottom edge.
/// An envelope value is a depth; a velocity is one minus a depth.
struct Plot {
    juce::Rectangle<float> area;
    int beats = 1;

    [[nodiscard]] float pixelsPerBeat() const { return area.getWidth() / static_cast<float>(beats); }

    [[nodiscard]] float xOf(float beat) const { return area.getX() + beat * pixelsPerBeat(); }
    [[nodiscard]] float yOf(float depth) const { return area.getY() + depth * area.getHeight(); }
    [[nodiscard]] juce::Point<float> positionOf(float beat, float depth) const { return {xOf(beat), yOf(depth)}; }

    [[nodiscard]] float beatAt(float x) const { return (x - area.getX()) / pixelsPerBeat(); }
    [[nodiscard]] float depthAt(float y) const { return (y - area.getY()) / area.getHeight(); }

    /// An event's bar, as yet without width. A silent event keeps a stub, so that it can be seen and picked up again.
    [[nodiscard]] juce::Rectangle<float> barOf(float beat, float velocity) const {
        constexpr float stubHeight = 3;
        const float height = std::max(stubHeight, velocity * area.getHeight());
        return {xOf(beat), area.getBottom() - height, 0, height};
    }
};

[[nodiscard]] inline juce::Rectangle<float> squareAround(juce::Point<float> centre, float size) {
    return juce::Rectangle{size, size}.withCentre(centre);
}

} // namespace vispel
