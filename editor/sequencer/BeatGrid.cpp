/*
 * Turns a grid index into a number of steps per beat, and uses that number both for rounding beats
 * and for drawing the grid, so snapped times agree with the drawn lines.
 */
#include "editor/sequencer/BeatGrid.h"

#include "editor/sequencer/PageColours.h"

#include <cmath>

namespace vispel {

namespace {

constexpr float dashLength = 3;

float stepsPerBeat(int gridIndex) {
    return GridSubdivisionTable[static_cast<std::size_t>(gridIndex)];
}

// Plain rectangles fill many times faster than the paths that Graphics::drawDashedLine makes of each dash.
void drawDashedColumn(juce::Graphics& g, float x, juce::Range<float> height) {
    for (float y = height.getStart(); y < height.getEnd(); y += 2 * dashLength)
        g.fillRect(x - 0.5f, y, 1.0f, std::min(dashLength, height.getEnd() - y));
}

} // namespace

// With grid index 3 there are 4 steps to a beat, so beat 1.3 becomes step 5.2, rounds to 5 and
// comes back as 1.25.
float nearestGridLine(float beat, int gridIndex) {
    return std::round(beat * stepsPerBeat(gridIndex)) / stepsPerBeat(gridIndex);
}

void SequenceGridPainter(juce::Graphics& g, juce::Rectangle<float> area, int gridIndex, int beats) {
    const float beatWidth = area.getWidth() / static_cast<float>(beats);
    const float steps = stepsPerBeat(gridIndex);

    g.setColour(PageColours::grid);
    for (int beat = 0; beat < beats; ++beat) {
        const float x = area.getX() + static_cast<float>(beat) * beatWidth;
        g.drawVerticalLine(static_cast<int>(x), area.getY(), area.getBottom());
        // Step 0 is the solid line just drawn. With one step to a beat this loop draws nothing.
        for (float step = 1; step < steps; ++step)
            drawDashedColumn(g, x + step * beatWidth / steps, area.getVerticalRange());
    }
}

} // namespace vispel
