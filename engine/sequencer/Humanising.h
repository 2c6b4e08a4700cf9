#pragma once

#include <cstdint>

namespace vispel {

/// The stretch of a beat that shuffle moves, all in fractions of a beat.
struct ShuffleWindow {
    float center, depth, amount, width;
};

/// Moves `fraction` most at the window's centre, and not at all from its edges outwards.
[[nodiscard]] float applyShuffleWindow(const ShuffleWindow& window, float fraction) noexcept;

/// How far a slot's strokes and one-shots stray from where they were drawn. Any finite values play safely.
struct Humanising {
    static constexpr std::int32_t eighthNotes = 0, sixteenthNotes = 1;

    float delay = 0;                        ///< Beats.
    float shuffle = 0;                      ///< 0 is straight, 1 is dotted.
    std::int32_t shuffleMode = eighthNotes; ///< Any other value than the two above means no shuffle.
    float timeRandom = 0;                   ///< Beats, either way.
    float velocityRandom = 0;               ///< Either way.

    /// Audio thread. Where an event drawn at `position` is played; `upper` wins when the bounds cross.
    [[nodiscard]] float humanize(float position, float lower, float upper) const noexcept;
    /// Audio thread. Always within 0..1.
    [[nodiscard]] float humanizeVelocity(float velocity) const noexcept;

    bool operator==(const Humanising&) const = default;
};

} // namespace vispel
