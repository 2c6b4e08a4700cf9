#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vispel {

/// Names one event of a list for as long as it exists, and is never given to another. 0 names nothing.
using EventId = std::uint64_t;

inline constexpr std::size_t maxEventsPerList = 1024;

enum class EventKind { strokes = 0, oneShots1 = 1, oneShots2 = 2 };
inline constexpr std::array eventKinds{EventKind::strokes, EventKind::oneShots1, EventKind::oneShots2};

[[nodiscard]] constexpr std::size_t indexOf(EventKind kind) noexcept {
    return static_cast<std::size_t>(kind);
}

/// A stroke or a one-shot as it was drawn.
struct EventNode {
    float start = 0;    ///< Beats.
    float velocity = 0; ///< 0..1.
    float length = 0;   ///< Beats for a stroke. A one-shot is open when this is above 0, and closed otherwise.
    EventId id = 0;

    [[nodiscard]] float end() const noexcept { return start + length; }
    [[nodiscard]] bool isOpen() const noexcept { return length > 0; }
};

} // namespace vispel
