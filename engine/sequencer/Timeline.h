#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>

namespace vispel {

inline constexpr int minPatternBeats = 1, maxPatternBeats = 16, defaultPatternBeats = 8;

/// Where a pattern counts its beats from while the host plays. With the host stopped, all but `midi` count from the
/// trigger. The numbers are stored; any other stored number is kept, and wraps like `followHost`.
enum class WrapMode : std::int32_t {
    followHost = 0, ///< From the start of the song: the mode until one is chosen.
    hostBeat = 2,   ///< From the host's beat nearest to the trigger.
    direct = 3,     ///< From the trigger.
    midi = 4,       ///< The keys play the brush (stroke list), or a controller modulates it (envelope).
};

/// `position` brought into [0, length).
[[nodiscard]] double wrapToLength(double position, int length) noexcept;

/// How the sequencer's running position maps onto something that loops: a stroke list or an envelope. Any thread.
class Timeline {
public:
    std::atomic<WrapMode> mode{WrapMode::followHost};
    /// Whole beats added to a position before it is wrapped. Any value is safe.
    std::atomic<std::int32_t> offset{0};
    /// Written by the sequencer.
    std::atomic<bool> hostPlaying{false};

    /// The sequencer's position at the last trigger, in beats.
    [[nodiscard]] double getStartPosition() const noexcept { return startPosition; }
    void setStartPosition(double position) noexcept {
        startPosition = position;
        startBeat = std::round(position);
    }

    /// The place of a running position within a loop of `length` beats, in [0, length).
    [[nodiscard]] double wrapPosition(double position, int length) const noexcept;

    /// Whether the loop begins at the trigger itself, rather than at a beat of the host.
    [[nodiscard]] bool countsFromTrigger() const noexcept;
    /// Whether the envelope and the playheads take the host's position in place of the sequencer's.
    [[nodiscard]] bool followsHost() const noexcept { return hostPlaying && mode == WrapMode::followHost; }

private:
    std::atomic<double> startPosition{0};
    std::atomic<double> startBeat{0}; // The beat nearest to it, which `wrapPosition` would otherwise find once a call.
};

} // namespace vispel
