/*
 * Places a text bubble beside a widget and fades it in and out with a timer. `showFor` picks the
 * host, sets the bounds and starts the timer; from then on each tick moves `fadeLevel` towards the
 * side that `shown` asks for.
 */
#include "widgets/kit/QSTooltip.h"

namespace vispel {
namespace {

constexpr int tickMs = 16;

/// The level climbs beyond opaque, so that a bubble lingers for a moment before it fades.
constexpr float highestFadeLevel = 1.5f;

juce::Component& findHostOf(juce::Component& target) {
    // The search starts at the parent, so a target that is itself a `QSTooltipParent` does not
    // host its own tooltip.
    juce::Component* host = target.getParentComponent();
    while (host != nullptr && dynamic_cast<QSTooltipParent*>(host) == nullptr)
        host = host->getParentComponent();
    return host != nullptr ? *host : *target.getTopLevelComponent();
}

} // namespace

QSTooltip::QSTooltip() {
    setInterceptsMouseClicks(false, false);
    setAlpha(0);
}

void QSTooltip::showFor(juce::Component* target, int width, int height, QSPlacement placement, float margin,
                        juce::Point<float> offset, juce::Justification textJustification) {
    justification = textJustification;
    shown = true;
    setText({});
    startTimer(tickMs);
    // Without a target the bubble keeps its host and bounds, while the text, alignment and fade
    // have already been reset.
    if (target == nullptr)
        return;

    juce::Component& host = findHostOf(*target);
    host.addAndMakeVisible(this);
    toFront(false);

    // The target's area in the host's coordinates, grown by the margin and shifted. For a target
    // at (100, 100) of 40 by 20 and a margin of 4, a bubble of 60 by 16 placed below gets its
    // corner at (90, 124).
    const auto keptClear = host.getLocalArea(target, target->getLocalBounds()).toFloat().expanded(margin) + offset;
    const auto corner = placeBeside(juce::Rectangle{width, height}.toFloat(), keptClear, placement).getPosition();
    setBounds(juce::Rectangle{width, height}.withPosition(corner.toInt()).constrainedWithin(host.getLocalBounds()));
}

void QSTooltip::setText(const juce::String& newText) {
    if (std::exchange(text, newText) != newText)
        repaint();
}

// The timer keeps running while the bubble is shown, so clearing `shown` is enough to start the
// fade. At the default step, the bubble is opaque after about 10 ticks, and a full level takes
// about 5 ticks to come back down to opaque.
void QSTooltip::timerCallback() {
    fadeLevel = std::clamp(fadeLevel + (shown ? fadeStep : -fadeStep), 0.0f, highestFadeLevel);
    setAlpha(std::min(fadeLevel, 1.0f));
    if (fadeLevel == 0)
        stopTimer();
}

void QSTooltip::paint(juce::Graphics& g) {
    paintBubble(g);
    paintText(g);
}

void QSTooltip::paintBubble(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    if (cornerSize > 0) {
        g.setColour(outlineColour);
        // The outline is a filled shape under the inset fill, so a translucent `fillColour` lets
        // it show through.
        g.fillRoundedRectangle(bounds, cornerSize + outlineThickness / 2);
        g.setColour(fillColour);
        g.fillRoundedRectangle(bounds.reduced(outlineThickness), cornerSize);
    } else {
        g.fillAll(fillColour);
        g.setColour(outlineColour);
        g.drawRect(bounds);
    }
}

void QSTooltip::paintText(juce::Graphics& g) {
    g.setColour(textColour);
    g.setFont(font);
    g.drawText(text, getLocalBounds(), justification);
}

} // namespace vispel
