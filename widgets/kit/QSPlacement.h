#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace vispel {

/// Where a label or a tooltip sits, seen from its widget. At the corners a label is flush with the widget's side,
/// and a tooltip lies beyond it.
enum class QSPlacement { above, right, below, left, aboveLeft, aboveRight, belowLeft, belowRight, centred };

/// -1, 0 or 1 along each axis.
[[nodiscard]] inline juce::Point<float> directionOf(QSPlacement placement) {
    constexpr std::array<juce::Point<float>, 9> directions{
        {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}}};
    return directions[static_cast<std::size_t>(placement)];
}

/// Moves `box` to where it touches `target` from outside, at a side or a corner, or onto its centre.
[[nodiscard]] inline juce::Rectangle<float> placeBeside(juce::Rectangle<float> box, juce::Rectangle<float> target,
                                                        QSPlacement placement) {
    const juce::Point reach{(target.getWidth() + box.getWidth()) / 2, (target.getHeight() + box.getHeight()) / 2};
    return box.withCentre(target.getCentre() + directionOf(placement) * reach);
}

} // namespace vispel
