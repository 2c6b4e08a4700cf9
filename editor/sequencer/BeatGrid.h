#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace vispel {

/// Steps to a beat, by grid index.
inline constexpr std::array<float, 8> GridSubdivisionTable{1, 2, 3, 4, 5, 6, 7, 8};

/// The grid index of each row of the grid list: straight notes first, then the tuplets.
inline constexpr std::array<int, 8> GridMenuOrder{0, 1, 3, 7, 2, 5, 4, 6};

inline constexpr int wholeBeatGridIndex = 0, defaultGridIndex = 1;

/// The grid line nearest to `beat`.
[[nodiscard]] float nearestGridLine(float beat, int gridIndex);

/// Draws a solid line at every beat and dashed lines at the steps between them.
void SequenceGridPainter(juce::Graphics& g, juce::Rectangle<float> area, int gridIndex, int beats);

} // namespace vispel
