/*
 * Eases the bar's end towards a target on each tick and repaints just the strip between the old
 * end and the new. setPosition picks the next end and hands it to moveBarTo, which stores it for
 * paint.
 */
#include "editor/sequencer/Progress.h"

#include "editor/sequencer/PageColours.h"

namespace vispel {

Progress::Progress() {
    setOpaque(true);
}

void Progress::setPosition(float position) {
    constexpr int glideTicks = 2;
    if (position != target)
        ticksLeft = position > target ? glideTicks : 0;
    // From 0.2 to 0.4, the first tick draws 0.3 and the second, with one tick left, lands exactly
    // on 0.4.
    target = position;

    moveBarTo(ticksLeft > 1 ? barPosition + (target - barPosition) / static_cast<float>(ticksLeft) : target);
    ticksLeft = std::max(ticksLeft - 1, 0);
}

void Progress::moveBarTo(float position) {
    if (position == barPosition)
        return;

    const auto bounds = getLocalBounds().toFloat();
    // The corners may come in either order, so a move back works too; rounding outwards covers
    // partly filled pixels.
    const juce::Rectangle<float> crossed{bounds.getRelativePoint(barPosition, 0.0f),
                                         bounds.getRelativePoint(position, 1.0f)};
    barPosition = position;
    repaint(crossed.getSmallestIntegerContainer());
}

void Progress::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    g.fillAll(PageColours::playheadTrack);
    g.setColour(PageColours::playhead);
    g.fillRect(bounds.withWidth(bounds.getWidth() * barPosition));
}

} // namespace vispel
