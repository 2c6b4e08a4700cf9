/*
 * Gives the views of a slot's event lists their common link to the sequencer. The lists are looked
 * up through getList on each call, so the results follow the view as soon as it is set to another
 * slot. Length, wrap mode, revision and lock come from the stroke list, whichever kind a view
 * edits.
 */
#include "editor/sequencer/EventListView.h"

#include "editor/sequencer/PageColours.h"

namespace vispel {

float EventListView::snapTime(float beat) const {
    return snapWithin(beat, 0, getGridIndex() != wholeBeatGridIndex);
}

EventList& EventListView::getList(EventKind kind) const {
    return getSequencer().strokeLists[static_cast<std::size_t>(getSlot())].getList(kind);
}

bool EventListView::reaches(const Press& press, const EventNode& event, float lengthBeats) const {
    const Plot plot = getPlot();
    const auto bar = plot.barOf(event.start, event.velocity).withWidth(lengthBeats * plot.pixelsPerBeat());
    return isWithinReach(press, bar.withBottom(static_cast<float>(getHeight())));
}

PatternView::PatternState EventListView::getPatternState() const {
    const EventList& strokes = getList(EventKind::strokes);
    return {strokes.getRevision(), strokes.getLength(), strokes.mode == WrapMode::midi};
}

const juce::CriticalSection& EventListView::getPatternLock() const {
    return getList(EventKind::strokes).getLock();
}

std::optional<double> EventListView::getPlayPosition() const {
    // A view can show a slot other than the playing one, and then has no play position.
    if (!getSequencer().isPlaying() || getSequencer().getPatternSlot() != getSlot())
        return std::nullopt;
    return getSequencer().getPlayPosition(getSlot());
}

juce::Colour EventListView::colourOf(EventKind kind) {
    if (kind == EventKind::strokes)
        return PageColours::stroke;
    return kind == EventKind::oneShots1 ? PageColours::firstOneShots : PageColours::secondOneShots;
}

void EventListView::paintOneShotDots(juce::Graphics& g, const Plot& plot, EventKind kind) const {
    constexpr float dotSize = 4;
    g.setColour(colourOf(kind).withAlpha(PageColours::faintAlpha));
    for (const EventNode& event : getList(kind).getNodes())
        g.fillEllipse(squareAround(plot.barOf(event.start, event.velocity).getTopLeft(), dotSize));
}

void EventListView::paintNotice(juce::Graphics& g) const {
    g.drawText("Use MIDI to trig brushes.", getLocalBounds(), juce::Justification::centred);
}

} // namespace vispel
