/*
 * Shows two levels as bars that rise at once and fall gradually. setLevels converts decibels,
 * applies the fall and repaints when a bar's height changes visibly; paint uses the same height
 * function, so both agree.
 */
#include "editor/shared/VUMeter.h"

#include "engine/dsp/Decibels.h"

namespace vispel {
namespace {

// About 0.9 dB per tick, which halves a level in roughly seven ticks.
constexpr float fallPerTick = 0.9f;

constexpr float cornerSize = 2, sideMargin = 2.5f, bottomMargin = 2, barGap = 2;

/// One pixel on a display of double density.
constexpr float smallestStep = 0.5f;

const juce::Colour troughColour{0xff353535}, barColour{0xffb3a661};

} // namespace

void VUMeter::setLevels(float leftDb, float rightDb) {
    const std::array peaks{dbToLevel(leftDb), dbToLevel(rightDb)};
    // A falling level only creeps towards zero, so comparing rounded heights ends the repaints.
    const auto visibleStep = [this](float level) { return std::round(barHeightFor(level) / smallestStep); };
    for (std::size_t side = 0; side < levels.size(); ++side) {
        const float stepBefore = visibleStep(levels[side]);
        levels[side] = std::max(levels[side] * fallPerTick, peaks[side]);
        if (visibleStep(levels[side]) != stepBefore)
            repaint();
    }
}

float VUMeter::barHeightFor(float level) const {
    // The square root lifts quiet levels: 0.25 fills half the usable height.
    return (static_cast<float>(getHeight()) - bottomMargin) * std::sqrt(level);
}

void VUMeter::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(troughColour);
    g.fillRoundedRectangle(bounds, cornerSize);

    // A width of 17 gives bars of 5, with 2.5 left at each side.
    const float barWidth = (bounds.getWidth() - barGap) / 2 - sideMargin;
    float x = sideMargin;
    g.setColour(barColour);
    for (const float level : levels) {
        const float height = barHeightFor(level);
        g.fillRect(x, bounds.getBottom() - bottomMargin - height, barWidth, height);
        x += barWidth + barGap;
    }
}

} // namespace vispel
