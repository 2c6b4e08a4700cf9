/*
 * Turns presses and drags into edits of a stroke list in which strokes keep a small gap between
 * them. A press adds a stroke, removes one or finds an edge to hold, and leaves the held edge in
 * grip. Each drag step then finds that stroke again by its ID, works out the room between its
 * neighbours and writes back a changed copy.
 */
#include "editor/sequencer/NoteSequencerView.h"

#include "editor/sequencer/PageColours.h"

#include <cmath>

namespace vispel {

namespace {

// A brush has to lift between two strokes, however briefly.
constexpr float gapBeats = 0.001f, minLengthBeats = 0.001f;

/// The beats that a stroke may fill without touching its neighbours or the end of the pattern.
struct Room {
    float from, to;
};

// With strokes starting at 0 and 2 in a pattern of 4 beats, the first has room from 0 to 1.999 and
// the second up to 3.999. A following stroke that starts beyond the pattern's end does not widen
// the room.
Room roomAround(std::span<const EventNode> strokes, std::size_t index, int patternBeats) {
    auto next = static_cast<float>(patternBeats);
    if (index + 1 < strokes.size())
        next = std::min(next, strokes[index + 1].start);
    return {index > 0 ? strokes[index - 1].end() + gapBeats : 0, next - gapBeats};
}

// The ID must be in the list; for any other the result is strokes.size(), which is no valid index.
std::size_t indexOf(std::span<const EventNode> strokes, EventId id) {
    return static_cast<std::size_t>(std::ranges::find(strokes, id, &EventNode::id) - strokes.begin());
}

void endAt(EventNode& stroke, float beat) {
    stroke.length = std::max(beat - stroke.start, minLengthBeats);
}

// Moves the start while the end stays put, unless the room is shorter. The minimum length is
// applied last and so wins. With room from 1.001 and an end at 2, beat 0.5 gives a start of 1.001,
// and beat 3 gives 1.999.
void moveStart(EventNode& stroke, float beat, float end, Room room) {
    end = std::min(end, room.to);
    stroke.start = std::min(std::max(beat, room.from), end - minLengthBeats);
    endAt(stroke, end);
}

void paintStroke(juce::Graphics& g, juce::Rectangle<float> body) {
    constexpr float barWidth = 3, gripInset = 6, gripWidth = 2, minWidthForGrip = 12, minHeightForGrip = 15;
    g.setColour(PageColours::stroke);
    g.fillRect(body.withWidth(barWidth));
    g.setColour(PageColours::stroke.withAlpha(PageColours::faintAlpha));
    g.fillRect(body);

    if (body.getWidth() > minWidthForGrip && body.getHeight() > minHeightForGrip) {
        g.setColour(PageColours::strokeGrip);
        // The grip covers the middle half of the height. On a body 100 wide and 40 high it is 20
        // high and runs from 94 to 96 pixels across.
        g.fillRect(body.reduced(0, body.getHeight() / 4).removeFromRight(gripInset).withWidth(gripWidth));
    }
}

} // namespace

std::optional<float> NoteSequencerView::pressed(const Press& press) {
    const bool adding = press.tool == EditMode::add && hasRoomFor(press);
    // An addition too near a start picks up the nearest edge instead, wherever the pointer is.
    const auto found = adding ? addStroke(press) : findNearestEdge(press, press.tool != EditMode::add);
    if (!found)
        return std::nullopt;

    if (press.tool == EditMode::remove) {
        getStrokes().removeEvent(found->stroke);
        return std::nullopt;
    }
    grip = *found;
    return grip.beatAtPress;
}

// Both edges carry the stroke's end, which a drag of the start needs as its fixed point. On a tie
// the first one found stays: a press at 1.5 on a stroke from 1 to 2 takes the start.
std::optional<NoteSequencerView::Grip> NoteSequencerView::findNearestEdge(const Press& press,
                                                                          bool onlyWithinReach) const {
    std::optional<Grip> nearest;
    for (const EventNode& stroke : getStrokes().getNodes())
        for (const Grip& edge : {Grip{stroke.id, Edge::start, stroke.start, stroke.end()},
                                 Grip{stroke.id, Edge::end, stroke.end(), stroke.end()}})
            if ((!onlyWithinReach || reaches(press, stroke, stroke.length)) &&
                (!nearest || std::abs(edge.beatAtPress - press.beat) < std::abs(nearest->beatAtPress - press.beat)))
                nearest = edge;
    return nearest;
}

// Only starts are compared, so a press well inside a long stroke has room and splits it. An empty
// list always has room.
bool NoteSequencerView::hasRoomFor(const Press& press) const {
    const float start = snapTime(press.beat);
    return std::ranges::all_of(getStrokes().getNodes(), [&](const EventNode& stroke) {
        return std::abs(stroke.start - start) > addClearanceBeats;
    });
}

std::optional<NoteSequencerView::Grip> NoteSequencerView::addStroke(const Press& press) {
    EventList& list = getStrokes();
    // The stroke goes in at minimum length, because its neighbours are known only once it has a
    // place in the list. It then grows to fill its room.
    auto added = list.addEvent(snapTime(press.beat), press.velocity(), minLengthBeats);
    if (!added)
        return std::nullopt;

    const auto strokes = list.getNodes();
    const std::size_t index = indexOf(strokes, added->id);
    endAt(*added, roomAround(strokes, index, list.getLength()).to);
    list.updateEvent(*added);

    // Snapping may have moved the new start out of the stroke that was clicked, or into another.
    if (index > 0 && strokes[index - 1].end() > std::min(press.beat, added->start)) {
        // Clicking at 1 in a stroke from 0 to 2 cuts it to end at 0.999. One that ends at 1.95,
        // clicked at 1.9 with the new start snapped to 2, is stretched to 1.999 instead.
        EventNode previous = strokes[index - 1];
        endAt(previous, added->start - gapBeats);
        list.updateEvent(previous);
    }
    return Grip{added->id, Edge::start, press.beat, added->end() - gapBeats};
}

void NoteSequencerView::dragged(const DragStep& step) {
    EventList& list = getStrokes();
    const auto strokes = list.getNodes();
    const std::size_t index = indexOf(strokes, grip.stroke);
    const Room room = roomAround(strokes, index, list.getLength());

    EventNode stroke = strokes[index];
    // Depth grows downwards and velocity upwards, hence the subtraction.
    stroke.velocity -= step.depthChange;
    if (grip.edge == Edge::start)
        moveStart(stroke, snapTime(step.beat), grip.endAtPress, room);
    else
        endAt(stroke, std::min(snapTime(step.beat), room.to));
    list.updateEvent(stroke);
}

void NoteSequencerView::paintPattern(juce::Graphics& g, const Plot& plot) const {
    paintOneShotDots(g, plot, EventKind::oneShots1);
    paintOneShotDots(g, plot, EventKind::oneShots2);
    for (const EventNode& stroke : getStrokes().getNodes())
        paintStroke(g, plot.barOf(stroke.start, stroke.velocity).withWidth(stroke.length * plot.pixelsPerBeat()));
}

} // namespace vispel
