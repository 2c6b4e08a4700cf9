#pragma once

#include <algorithm>
#include <cstdint>

namespace vispel {

/// Names one point of an envelope for as long as it exists, and is never given to another. 0 names nothing.
using PointId = std::uint64_t;

/// A point of an envelope, with the handles of the segment that it begins.
struct EnvelopePoint {
    float x = 0;         ///< Beats.
    float y = 0;         ///< 0..1. The brush modulation is 1 - y.
    float cx = 0.5f;     ///< 0..1: bends the segment's time; 0.5 leaves it even.
    float cy = 0.5f;     ///< 0..1: the level that the segment is drawn towards.
    bool movable = true; ///< False for the start and the end point.
    PointId id = 0;
};

/// The curve between two neighbouring points: a quadratic Bezier in value over a quadratic Bezier in time.
class EnvelopeSegment {
public:
    /// Contains no position.
    EnvelopeSegment() = default;
    EnvelopeSegment(const EnvelopePoint& first, const EnvelopePoint& last) noexcept
        : from(first), to(last), perBeat(last.x - first.x > minWidthBeats ? 1 / (last.x - first.x) : 0) {}

    [[nodiscard]] bool contains(float x) const noexcept { return x > from.x && x <= to.x; }

    /// A segment without width has the value of its first point.
    [[nodiscard]] float getValueAt(float x) const noexcept {
        const float t = (x - from.x) * perBeat;
        const float u = 2 * t * (1 - t) * from.cx + t * t;
        const float value = (1 - u) * (1 - u) * from.y + 2 * u * (1 - u) * from.cy + u * u * to.y;
        return std::clamp(value, 0.0f, 1.0f); // Rounding may carry it just outside.
    }

private:
    static constexpr float minWidthBeats = 1e-9f;

    EnvelopePoint from, to;
    float perBeat = 0;
};

} // namespace vispel
