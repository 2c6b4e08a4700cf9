#include "engine/sequencer/EventPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vispel {
namespace {

// Keeps a stroke's end clear of its own start, of the next stroke and of the end of the pattern.
constexpr float clearanceBeats = 0.0001f;
// What a one-shot takes up, and how far a stroke steps back when the next one starts at the same time.
constexpr float spacingBeats = 0.001f;

constexpr float never = std::numeric_limits<float>::infinity();

} // namespace

EventPlayer::EventPlayer(EventKind listKind) : holdsStrokes(listKind == EventKind::strokes) {
    events.reserve(maxEventsPerList);
}

void EventPlayer::update(std::span<const EventNode> edited, int lengthBeats, const Humanising& newHumanising) noexcept {
    // The cursor is carried over by where events are drawn, since humanising them anew may move them across it.
    const auto startOf = [](const Event& event) { return event.drawn.start; };
    const auto firstAt = [&](float start) { return std::ranges::lower_bound(events, start, {}, startOf); };
    const auto cursor = events.begin() + static_cast<std::ptrdiff_t>(nextEvent);
    const float firstUnplayed = cursor == events.end() ? never : startOf(*cursor);
    const float lastPlayed = cursor == events.begin() ? -never : startOf(cursor[-1]);
    const auto playedAtLast = cursor - firstAt(lastPlayed);

    length = lengthBeats;
    humanising = newHumanising;
    events.clear();
    // Snapping can put an event on the very end of the pattern, and that one still plays.
    for (const EventNode& node : edited)
        if (node.start <= static_cast<float>(length))
            events.push_back({node});
    prepare();

    const auto first = firstAt(lastPlayed), last = std::ranges::upper_bound(events, lastPlayed, {}, startOf);
    nextEvent = static_cast<std::size_t>(first - events.begin() + std::min(playedAtLast, last - first));
    skipPassedEvents(firstUnplayed);
}

void EventPlayer::seek(double position) noexcept {
    prepare();
    reached = position;
    skipPassedEvents(never);
}

double EventPlayer::distanceTo(double position) const noexcept {
    if (reached > length)
        return never;
    // Nearly always within half a pass, where the remainder is the difference itself.
    const double apart = position - reached;
    return liesInReachedPass(position) ? std::abs(apart) : std::abs(std::remainder(apart, length));
}

void EventPlayer::playRange(double from, double to, std::vector<EventRecord>& output) noexcept {
    // A range nearly always goes on from where the last one ended, in the same pass.
    const double apart = from - reached;
    double passStart = liesInReachedPass(from) ? 0 : length * std::round(apart / length);
    playUpTo(to, passStart, output);
    while (to - passStart > length) {
        passStart += length;
        prepare();
        playUpTo(to, passStart, output);
    }
    reached = to - passStart;
}

std::optional<float> EventPlayer::strokeUnderWay() const noexcept {
    return endPending ? std::optional{events[nextEvent - 1].drawn.velocity} : std::nullopt;
}

std::optional<float> EventPlayer::strokeDrawnAt(double position) const noexcept {
    const auto next =
        std::ranges::partition_point(events, [&](const Event& event) { return event.drawn.start <= position; });
    if (next == events.begin() || position >= next[-1].drawn.end())
        return std::nullopt;
    return next[-1].drawn.velocity;
}

void EventPlayer::prepare() noexcept {
    humanizeEvents();
    separateEvents();
    nextEvent = 0;
    endPending = false;
}

void EventPlayer::humanizeEvents() noexcept {
    const float latest = static_cast<float>(length) - clearanceBeats;
    float previousEnd = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        Event& event = events[i];
        const bool isLast = i + 1 == events.size();
        const float nextStart = isLast ? latest : std::min(events[i + 1].drawn.start, latest);
        event.playStart = humanising.humanize(event.drawn.start, previousEnd, nextStart);
        if (holdsStrokes) {
            const float limit = isLast ? latest : humanising.humanize(nextStart, event.playStart, latest);
            event.playEnd =
                humanising.humanize(event.playStart + event.drawn.length, event.playStart + clearanceBeats, limit);
        } else {
            event.playEnd = event.playStart + spacingBeats;
        }
        previousEnd = event.playEnd;
    }
}

// Each bound in `humanizeEvents` has a random draw of its own, so neighbours can still touch or overlap.
void EventPlayer::separateEvents() noexcept {
    float earliest = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        Event& event = events[i];
        if (holdsStrokes && i + 1 < events.size()) {
            const float nextStart = events[i + 1].playStart;
            if (event.playStart >= nextStart) {
                event.playStart = nextStart - spacingBeats;
                event.playEnd = nextStart - spacingBeats / 2;
            } else if (event.playEnd >= nextStart) {
                event.playEnd = nextStart - clearanceBeats;
            }
        }
        event.playStart = std::max(event.playStart, earliest);
        event.playEnd = std::max(event.playEnd, event.playStart);
        earliest = holdsStrokes ? event.playEnd : event.playStart;
    }
}

void EventPlayer::skipPassedEvents(float drawnBefore) noexcept {
    while (nextEvent < events.size() && events[nextEvent].drawn.start < drawnBefore &&
           events[nextEvent].playStart < reached)
        ++nextEvent;
    endPending = holdsStrokes && nextEvent > 0 && events[nextEvent - 1].playEnd >= reached;
}

void EventPlayer::playUpTo(double to, double passStart, std::vector<EventRecord>& output) noexcept {
    while (getNextPlace() < to - passStart) {
        const Event& event = events[endPending ? nextEvent - 1 : nextEvent];
        // A start is only let in while there is room for its end as well.
        const bool on = holdsStrokes ? !endPending : event.drawn.isOpen();
        const float place = endPending ? event.playEnd : event.playStart;
        if (output.size() + (endPending ? 1 : 2) <= maxRecords)
            output.push_back({on, humanising.humanizeVelocity(event.drawn.velocity), passStart + place});

        if (!endPending)
            ++nextEvent;
        endPending = holdsStrokes && !endPending;
    }
}

} // namespace vispel
