#pragma once

#include "engine/sequencer/EnvelopePoint.h"
#include "engine/sequencer/Timeline.h"
#include "engine/storage/ByteReader.h"

#include <vector>

namespace vispel {

/// The curve that modulates a pattern slot's brush: a start point at beat 0, up to 1024 movable points, and an end
/// point at its length.
///
/// Any thread but the audio thread may read and edit, and each call locks by itself. Reads give copies and edits name
/// a point by its id, so a drag whose point was taken away by a load, a paste or a new length simply finds nothing:
///
///     const juce::ScopedLock lock(envelope.getLock()); // Only needed to make several calls one step.
///     if (auto point = envelope.findPoint(dragged)) {
///         point->y += dy;
///         envelope.updatePoint(*point);
///     }
///
/// x is limited to 0..length and the rest to 0..1; an edit with a value that is not finite is refused.
class Envelope : public Timeline {
public:
    static constexpr std::size_t maxMovablePoints = 1024;

    /// A serialised form that has been parsed and checked.
    struct Form {
        std::vector<EnvelopePoint> points; ///< With the start and the end point.
        int length;
    };

    /// Level at 0.5 for eight beats.
    Envelope();

    [[nodiscard]] const juce::CriticalSection& getLock() const noexcept { return lock; }
    /// Moves on with every change (`mode` and `offset` aside). Takes no lock.
    [[nodiscard]] std::uint32_t getRevision() const noexcept { return revision; }

    /// The start point, the movable points by x, and the end point.
    [[nodiscard]] std::vector<EnvelopePoint> getPoints() const;
    [[nodiscard]] std::optional<EnvelopePoint> findPoint(PointId id) const;
    /// The point nearest in time, which may be the start or the end point.
    [[nodiscard]] EnvelopePoint findNearestPoint(float x) const;
    /// The point that begins the segment containing x.
    [[nodiscard]] EnvelopePoint findSegmentStart(float x) const;
    /// 0..1. Outside 0..length, the value at the nearer end.
    [[nodiscard]] float getValueAt(float x) const;

    /// Gives the new point, or nothing when the envelope is full.
    std::optional<EnvelopePoint> addPoint(float x, float y, float cx, float cy);
    /// Gives the point with `point.id` the values of `point`, and re-sorts. False when that point is gone.
    /// The start and the end point keep their x, and a new y of one goes to the other too, so the loop has no step.
    bool updatePoint(const EnvelopePoint& point);
    /// False when that point is gone, or is the start or the end point.
    bool removePoint(PointId id);

    /// Whole beats. Takes no lock.
    [[nodiscard]] int getLength() const noexcept { return length; }
    /// Limited to 1..16; moves the end point and removes the points at or after it.
    void setLength(int beats);

    /// Appends the serialised form.
    void writeToData(juce::MemoryBlock& destination) const;
    /// Replaces the points and the length; false, with nothing changed, when the data is damaged.
    bool loadFromData(Bytes data);
    /// The two halves of `loadFromData`, for a caller that has more to check before it replaces anything.
    [[nodiscard]] static std::optional<Form> parse(Bytes data);
    void load(const Form& form);

    /// Audio thread. Brings the playback copy up to date, unless an edit is under way.
    void takeSnapshot() noexcept {
        if (revision != snapshotRevision)
            takeEditedSnapshot();
    }
    /// Audio thread. Whether the playback copy holds the last edit.
    [[nodiscard]] bool hasCurrentSnapshot() const noexcept { return revision == snapshotRevision; }
    /// Call before any other thread uses the envelope. Every later edit counts in `edits` as well.
    void countEditsIn(std::atomic<std::uint32_t>& edits) noexcept { editCount = &edits; }
    /// Audio thread. The length of the playback copy.
    [[nodiscard]] int getPlaybackLength() const noexcept { return static_cast<int>(snapshotPoints.back().x); }
    /// Audio thread. The playback copy's value at x in 0..length; it only searches when x has left the last segment.
    [[nodiscard]] float getPlaybackValue(float x) noexcept {
        if (!playbackSegment.contains(x))
            playbackSegment = findSegment(snapshotPoints, x);
        return playbackSegment.getValueAt(x);
    }

private:
    /// Out of line, so that the check of every slot in every slice costs next to nothing while nothing is edited.
    void takeEditedSnapshot() noexcept;
    [[nodiscard]] static EnvelopeSegment findSegment(std::span<const EnvelopePoint> curve, float x) noexcept;
    /// Under the lock.
    void markEdited() noexcept;
    EnvelopePoint allocatePoint(EnvelopePoint values);
    void sortPoints();

    juce::CriticalSection lock;
    std::atomic<std::uint32_t> revision{0};
    std::atomic<int> length{defaultPatternBeats};
    std::vector<EnvelopePoint> points;
    PointId lastId = 0;

    std::vector<EnvelopePoint> snapshotPoints;
    std::uint32_t snapshotRevision = 0;
    std::atomic<std::uint32_t>* editCount = nullptr;
    EnvelopeSegment playbackSegment;
};

} // namespace vispel
