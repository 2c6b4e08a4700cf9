/*
 * Edits one of the two one-shot lists, in a plot with a strip of markers below it. A press removes
 * a hit, toggles one between open and closed, or adds or picks up a hit and keeps its ID in
 * selected for the drag steps that follow. Painting puts the strokes and the other one-shot list
 * faintly behind the hits of its own list.
 */
#include "editor/sequencer/OneShotSequencerView.h"

#include "editor/sequencer/PageColours.h"
#include "widgets/kit/AssetLoading.h"
#include "widgets/kit/Images.h"

#include <cmath>

namespace vispel {

namespace {

constexpr float markerStripHeight = 24;
// A hit's length serves only as its open or closed mark here, and is not drawn as a duration.
constexpr float closedLength = 0, openLength = 1;

/// Hits nearer than this look like one.
constexpr float coincidentBeats = 0.015f;

} // namespace

OneShotSequencerView::OneShotSequencerView() : EventListView(markerStripHeight) {}

void OneShotSequencerView::setup(AssetArchive& archive, Sequencer& newSequencer, EventKind listKind,
                                 const EditModeProvider& newTools) {
    PatternView::setup(archive, newSequencer, newTools);
    kind = listKind;
    multipleNotesImage = loadImageFromArchive(archive, "indicator_multiple_notes.png");
}

std::optional<float> OneShotSequencerView::pressed(const Press& press) {
    EventList& list = getList(kind);
    // Removal is handled before the marker strip, so with that tool a press in the strip deletes a
    // hit instead of toggling it.
    if (press.tool == EditMode::remove) {
        if (const auto hit = findNearestHitInReach(press))
            list.removeEvent(hit->id);
        return std::nullopt;
    }

    auto nearest = findNearestHit(press.beat);
    // A depth above 1 lies below the plot. The nearest hit in the whole list is toggled, however
    // far away it is, and no drag follows.
    if (const bool inMarkerStrip = press.depth > 1; nearest && inMarkerStrip) {
        nearest->length = nearest->isOpen() ? closedLength : openLength;
        list.updateEvent(*nearest);
        return std::nullopt;
    }

    // Clearance is measured from the snapped start, not from the pointer. A press at 1.1 that
    // snaps to 1, where a hit already sits, is 0 beats away and picks that hit up.
    const float start = snapTime(press.beat);
    const bool adding =
        press.tool == EditMode::add && (!nearest || std::abs(nearest->start - start) > addClearanceBeats);
    // An addition too near a hit picks that hit up instead, wherever the pointer is.
    const auto hit = adding                        ? list.addEvent(start, press.velocity(), closedLength)
                     : press.tool == EditMode::add ? nearest
                                                   : findNearestHitInReach(press);
    if (!hit)
        return std::nullopt;

    selected = hit->id;
    return adding ? press.beat : hit->start;
}

std::optional<EventNode> OneShotSequencerView::findNearestHit(float beat) const {
    const auto hits = getList(kind).getNodes();
    // Taking the minimum of an empty range is undefined, so this check has to come first.
    if (hits.empty())
        return std::nullopt;
    return std::ranges::min(hits, {}, [&](const EventNode& hit) { return std::abs(hit.start - beat); });
}

std::optional<EventNode> OneShotSequencerView::findNearestHitInReach(const Press& press) const {
    std::optional<EventNode> nearest;
    for (const EventNode& hit : getList(kind).getNodes())
        if (reaches(press, hit) &&
            (!nearest || std::abs(hit.start - press.beat) < std::abs(nearest->start - press.beat)))
            nearest = hit;
    return nearest;
}

// The hit is looked up by ID at each step, and nothing happens if it has left the list. Unlike a
// stroke, it is not held back by its neighbours here.
void OneShotSequencerView::dragged(const DragStep& step) {
    if (auto hit = getList(kind).findEvent(selected)) {
        hit->start = snapTime(step.beat);
        hit->velocity -= step.depthChange;
        getList(kind).updateEvent(*hit);
    }
}

void OneShotSequencerView::paintPattern(juce::Graphics& g, const Plot& plot) const {
    paintStrokeLevels(g, plot);
    paintOneShotDots(g, plot, kind == EventKind::oneShots1 ? EventKind::oneShots2 : EventKind::oneShots1);

    // Each hit is compared with the next in the list. Hits at 1 and 1.01 are closer than 0.015
    // beats, so the first gets the sign for multiple notes.
    const auto hits = getList(kind).getNodes();
    for (std::size_t i = 0; i < hits.size(); ++i)
        paintHit(g, plot, hits[i], i + 1 < hits.size() && hits[i + 1].start - hits[i].start < coincidentBeats);
}

void OneShotSequencerView::paintStrokeLevels(juce::Graphics& g, const Plot& plot) const {
    g.setColour(colourOf(EventKind::strokes).withAlpha(PageColours::faintAlpha));
    for (const EventNode& stroke : getList(EventKind::strokes).getNodes()) {
        const auto bar = plot.barOf(stroke.start, stroke.velocity);
        // The line runs at the height of the stroke's velocity, from its start to its end.
        g.drawHorizontalLine(static_cast<int>(bar.getY()), bar.getX(), plot.xOf(stroke.end()));
    }
}

void OneShotSequencerView::paintHit(juce::Graphics& g, const Plot& plot, const EventNode& hit,
                                    bool hidesNextHit) const {
    constexpr float barWidth = 3, ringThickness = 2;
    const juce::Rectangle<float> marker{-4, 7, 9, 9}, multipleNotesSign{-4, 18, 8, 7}; // From the foot of the bar.
    const auto bar = plot.barOf(hit.start, hit.velocity);
    const auto foot = bar.getBottomLeft();

    g.setColour(colourOf(kind));
    // The shift centres the bar on its marker: the bar covers -1 to 2 and the marker -4 to 5, both
    // with their middle at 0.5.
    g.fillRect(bar.withWidth(barWidth).translated(-1, 0));
    if (hit.isOpen())
        g.drawEllipse(marker + foot, ringThickness);
    else
        g.fillEllipse(marker + foot);

    if (hidesNextHit)
        drawStretchedImage(g, multipleNotesImage, multipleNotesSign + foot);
}

} // namespace vispel
