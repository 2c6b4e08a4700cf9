#pragma once

#include "engine/sequencer/EventNode.h"
#include "engine/sequencer/EventRecord.h"
#include "engine/sequencer/Humanising.h"
#include "engine/sequencer/Timeline.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace vispel {

/// The audio thread's own copy of one event list, and how far it has been played. Only the constructor allocates.
///
/// A pass is humanised whole when it begins, and a cursor then walks through it. An event is played because the cursor
/// passes it and not because it lies inside some range, so no rounding at the edge of a block can lose or repeat it.
class EventPlayer {
public:
    /// What one call of `getEvents` gives at most: two passes of a full stroke list.
    static constexpr std::size_t maxRecords = 4 * maxEventsPerList;

    explicit EventPlayer(EventKind listKind);

    /// Takes over an edited list, sorted by start. The events that were there before stay played or unplayed.
    void update(std::span<const EventNode> edited, int lengthBeats, const Humanising& newHumanising) noexcept;

    /// Begins a new pass at `position`, leaving out what lies before it.
    void seek(double position) noexcept;

    /// How many beats `position` lies from where the last range ended, the shorter way round the loop. Infinite when
    /// that place has been cut off the pattern.
    [[nodiscard]] double distanceTo(double position) const noexcept;

    /// Replaces `output`, which must have room for `maxRecords`, by what has become due up to `to`, in time order.
    /// `from` lies inside the pattern, and `to` any number of passes later. When `from` is not quite where the last
    /// range ended, the events of a gap are made up for and those of an overlap are not repeated; `seek` is for jumps.
    void getEvents(double from, double to, std::vector<EventRecord>& output) noexcept {
        output.clear();
        // A slice of a few samples nearly always goes on where the last one ended, in the same pass, and reaches no
        // event: then only the cursor moves, just as the full walk would move it.
        if (to <= getNextPlace() && to <= length && liesInReachedPass(from))
            reached = to;
        else
            playRange(from, to, output);
    }

    [[nodiscard]] int getLength() const noexcept { return length; }
    /// Beats into the current pass at which the last range ended.
    [[nodiscard]] double getPassPosition() const noexcept { return reached; }
    /// Whether the first event of this pass has been passed.
    [[nodiscard]] bool hasBegunPass() const noexcept { return nextEvent > 0; }
    /// Whether the next start that has not been passed lies within `beats` of where the last range ended.
    [[nodiscard]] bool startsWithin(double beats) const noexcept {
        return nextEvent < events.size() && events[nextEvent].playStart < reached + beats;
    }
    /// The velocity of the stroke whose start has been passed and whose end has not.
    [[nodiscard]] std::optional<float> strokeUnderWay() const noexcept;
    /// The velocity of the stroke that is drawn across `position`.
    [[nodiscard]] std::optional<float> strokeDrawnAt(double position) const noexcept;

private:
    struct Event {
        EventNode drawn;
        float playStart = 0, playEnd = 0;
    };

    /// Whether `position` is within half a pass of where the last range ended, and so in the same pass.
    [[nodiscard]] bool liesInReachedPass(double position) const noexcept {
        return std::abs(2 * (position - reached)) < length;
    }
    /// Beats into the pass at which the next start or end is to be played; infinite when the pass has none left.
    [[nodiscard]] double getNextPlace() const noexcept {
        if (endPending)
            return events[nextEvent - 1].playEnd;
        return nextEvent < events.size() ? events[nextEvent].playStart : std::numeric_limits<double>::infinity();
    }
    void playRange(double from, double to, std::vector<EventRecord>& output) noexcept;
    void prepare() noexcept;
    void humanizeEvents() noexcept;
    void separateEvents() noexcept;
    void skipPassedEvents(float drawnBefore) noexcept;
    void playUpTo(double to, double passStart, std::vector<EventRecord>& output) noexcept;

    bool holdsStrokes;
    std::vector<Event> events;
    int length = defaultPatternBeats;
    Humanising humanising;

    std::size_t nextEvent = 0;
    bool endPending = false; // Of the stroke before `nextEvent`.
    double reached = 0;      // Beats into the current pass.
};

} // namespace vispel
