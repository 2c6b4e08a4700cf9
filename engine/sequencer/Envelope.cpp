/*
 * Keeps an envelope's points under a lock for editing, and a second copy of them for the audio
 * thread. Each change to the points raises the revision, and the audio thread copies them when the
 * revisions differ and the lock is free. Lookups in both copies share one segment search, which
 * needs the movable points sorted between the two fixed ones. Serialised data is parsed in full
 * before it replaces anything.
 */
#include "engine/sequencer/Envelope.h"

#include "engine/storage/ByteWriter.h"

#include <algorithm>
#include <cmath>

namespace vispel {
namespace {

constexpr std::size_t numFixedPoints = 2;
constexpr std::size_t bytesPerPoint = 4 * sizeof(float);
constexpr std::size_t reservedBytes = 8;

std::optional<EnvelopePoint> checked(EnvelopePoint point, int length) noexcept {
    // This comes before the limits, because `std::clamp` lets NaN through.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.cx) || !std::isfinite(point.cy))
        return std::nullopt;
    point.x = std::clamp(point.x, 0.0f, static_cast<float>(length));
    for (float* value : {&point.y, &point.cx, &point.cy})
        *value = std::clamp(*value, 0.0f, 1.0f);
    return point;
}

std::optional<int> readLength(ByteReader& reader) noexcept {
    // A missing value counts as 0, which is below the minimum, and NaN fails the comparisons, so
    // either gives nothing. 7.6 becomes 8.
    const float beats = std::round(reader.read<float>().value_or(0));
    return beats >= minPatternBeats && beats <= maxPatternBeats ? std::optional{static_cast<int>(beats)} : std::nullopt;
}

/// The index of the point that ends the segment containing x.
std::size_t findSegmentEnd(std::span<const EnvelopePoint> curve, float x) noexcept {
    // The first and last point stay out of the search, so the result has a point before it even
    // for x outside the curve. With points at 0, 2, 5 and 8, x = 2 gives index 1, x = 3 gives 2
    // and x = 9 gives 3.
    const auto end = std::ranges::lower_bound(curve.begin() + 1, curve.end() - 1, x, {}, &EnvelopePoint::x);
    return static_cast<std::size_t>(end - curve.begin());
}

} // namespace

Envelope::Envelope() {
    // Room for a full envelope, so that later snapshots need not allocate on the audio thread.
    snapshotPoints.reserve(maxMovablePoints + numFixedPoints);
    load({.points = {{.y = 0.5f}, {.y = 0.5f}}, .length = defaultPatternBeats});
    takeSnapshot();
}

std::vector<EnvelopePoint> Envelope::getPoints() const {
    const juce::ScopedLock scope(lock);
    return points;
}

std::optional<EnvelopePoint> Envelope::findPoint(PointId id) const {
    const juce::ScopedLock scope(lock);
    const auto found = std::ranges::find(points, id, &EnvelopePoint::id);
    return found == points.end() ? std::nullopt : std::optional{*found};
}

EnvelopePoint Envelope::findNearestPoint(float x) const {
    const juce::ScopedLock scope(lock);
    // Exactly halfway goes to the end point: with a length of 8, x = 3.9 gives the start and x = 4
    // the end.
    if (points.size() == numFixedPoints)
        return x < points.back().x / 2 ? points.front() : points.back();

    // On a tie the fixed points win, and then the earlier of two movable ones.
    const auto nearer = [x](const EnvelopePoint& a, const EnvelopePoint& b) {
        return std::abs(x - a.x) < std::abs(x - b.x);
    };
    const auto nearestMovable = std::min_element(points.begin() + 1, points.end() - 1, nearer);
    return std::min({points.front(), points.back(), *nearestMovable}, nearer);
}

EnvelopePoint Envelope::findSegmentStart(float x) const {
    const juce::ScopedLock scope(lock);
    return points[findSegmentEnd(points, x) - 1];
}

float Envelope::getValueAt(float x) const {
    const juce::ScopedLock scope(lock);
    x = std::clamp(x, 0.0f, points.back().x);
    return findSegment(points, x).getValueAt(x);
}

std::optional<EnvelopePoint> Envelope::addPoint(float x, float y, float cx, float cy) {
    const juce::ScopedLock scope(lock);
    const auto values = checked({x, y, cx, cy}, length);
    if (!values || points.size() == maxMovablePoints + numFixedPoints)
        return std::nullopt;
    const EnvelopePoint added = *points.insert(points.end() - 1, allocatePoint(*values));
    sortPoints();
    markEdited();
    return added;
}

bool Envelope::updatePoint(const EnvelopePoint& point) {
    const juce::ScopedLock scope(lock);
    const auto values = checked(point, length);
    const auto found = std::ranges::find(points, point.id, &EnvelopePoint::id);
    if (!values || found == points.end())
        return false;

    // The stored `movable` decides, not the caller's. The two ends of a loaded envelope may differ
    // in level, and an edit of the handles alone leaves them so.
    if (found->movable) {
        found->x = values->x;
        found->y = values->y;
    } else if (found->y != values->y) {
        points.front().y = points.back().y = values->y;
    }
    found->cx = values->cx;
    found->cy = values->cy;
    sortPoints();
    markEdited();
    return true;
}

bool Envelope::removePoint(PointId id) {
    const juce::ScopedLock scope(lock);
    if (std::erase_if(points, [id](const EnvelopePoint& point) { return point.movable && point.id == id; }) == 0)
        return false;
    markEdited();
    return true;
}

void Envelope::setLength(int beats) {
    const juce::ScopedLock scope(lock);
    length = std::clamp(beats, minPatternBeats, maxPatternBeats);
    const float end = points.back().x = static_cast<float>(length);
    // The end point's own x passes the comparison too, so `movable` is what spares it. Going from
    // 8 beats to 4 removes points at 4 and 6 but keeps one at 3.9.
    std::erase_if(points, [end](const EnvelopePoint& point) { return point.movable && point.x >= end; });
    markEdited();
}

void Envelope::writeToData(juce::MemoryBlock& destination) const {
    const juce::ScopedLock scope(lock);
    ByteWriter writer(destination);
    // Ids and `movable` are left out, since `load` assigns both.
    for (const EnvelopePoint& point : points)
        for (const float value : {point.x, point.y, point.cx, point.cy})
            writer.write<float>(value);
    writer.write<float>(static_cast<float>(length));
    writer.writeZeros(reservedBytes);
}

bool Envelope::loadFromData(Bytes data) {
    const auto form = parse(data);
    if (form)
        load(*form);
    return form.has_value();
}

std::optional<Envelope::Form> Envelope::parse(Bytes data) {
    // The form does not say how many points it has: they are as many as fit in front of the reserved bytes.
    const std::size_t room = data.size() - std::min(data.size(), reservedBytes);
    // The length's 4 bytes are too few to count as another point: 44 bytes leave 36 in front of
    // the reserved ones, which makes 2 points of 16. Data too short for two points still asks for
    // two, so that the read below fails.
    const std::size_t count = std::max(room / bytesPerPoint, numFixedPoints);

    ByteReader reader(data);
    const auto pointBytes = reader.readBytes(count * bytesPerPoint);
    const auto beats = readLength(reader);
    if (!pointBytes || !beats || count > maxMovablePoints + numFixedPoints)
        return std::nullopt;

    Form form{.points = {}, .length = *beats};
    for (ByteReader fields(*pointBytes); !fields.atEnd();) {
        // The braces in the call below evaluate from left to right, so the fields are read in the
        // order they were written.
        const auto next = [&fields] { return *fields.read<float>(); };
        const auto point = checked({next(), next(), next(), next()}, form.length);
        if (!point)
            return std::nullopt;
        form.points.push_back(*point);
    }
    return form;
}

// The form must have at least two points, as `parse` ensures. Every point gets a new id, so ids
// held from before the load find nothing.
void Envelope::load(const Form& form) {
    const juce::ScopedLock scope(lock);
    length = form.length;
    points.clear();
    for (const EnvelopePoint& point : form.points)
        points.push_back(allocatePoint(point));
    points.front().movable = points.back().movable = false;
    points.front().x = 0;
    points.back().x = static_cast<float>(form.length);
    sortPoints();
    markEdited();
}

void Envelope::takeEditedSnapshot() noexcept {
    // The audio thread must not wait for an edit. If the lock is taken, the old curve plays on and
    // the revisions still differ, so the next `takeSnapshot` tries again.
    const juce::ScopedTryLock attempt(lock);
    if (!attempt.isLocked())
        return;
    snapshotPoints.assign(points.begin(), points.end());
    snapshotRevision = revision;
    // The cached segment holds copies of the old points and would go on answering for its range.
    playbackSegment = {};
}

// The revision first, so that an audio thread that sees the count has moved also sees which envelope it was.
void Envelope::markEdited() noexcept {
    ++revision;
    if (editCount != nullptr)
        ++*editCount;
}

EnvelopeSegment Envelope::findSegment(std::span<const EnvelopePoint> curve, float x) noexcept {
    const std::size_t end = findSegmentEnd(curve, x);
    return {curve[end - 1], curve[end]};
}

EnvelopePoint Envelope::allocatePoint(EnvelopePoint values) {
    values.id = ++lastId;
    return values;
}

void Envelope::sortPoints() {
    // With the ends left out, the start and end point keep their places even when a movable point
    // shares their x.
    std::ranges::stable_sort(points.begin() + 1, points.end() - 1, {}, &EnvelopePoint::x);
}

} // namespace vispel
