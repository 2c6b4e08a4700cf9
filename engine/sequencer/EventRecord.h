#pragma once

namespace vispel {

/// Something to play: the start or the end of a stroke, or a one-shot.
struct EventRecord {
    /// The velocity of a stroke's end that stops the brush without the brush-off sound.
    static constexpr float silent = -1;

    bool on = false;    ///< A stroke's start or an open one-shot; otherwise a stroke's end or a closed one-shot.
    float velocity = 0; ///< 0..1, or `silent`.
    double time = 0;    ///< Beats when it comes from a list; samples into the block when it comes from the sequencer.

    [[nodiscard]] int sampleOffset() const noexcept { return static_cast<int>(time); }

    bool operator==(const EventRecord&) const = default;
};

} // namespace vispel
