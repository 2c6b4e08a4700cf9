#pragma once

#include <array>
#include <span>

namespace vispel {

/// Something that MIDI does to the brush within a block.
struct BrushMidiEvent {
    enum class Kind { release, press, modulation };

    Kind kind = Kind::release;
    int offset = 0; ///< Samples into the block.
    int value = 0;  ///< The velocity or the controller's value, 0..127.

    [[nodiscard]] int sampleOffset() const noexcept { return offset; }
};

/// A block's brush events, in time order. Audio thread.
class BrushMidiQueue {
public:
    /// A full queue drops the event, except that a release takes the last place: the brush must never hang.
    void push(const BrushMidiEvent& event) noexcept {
        if (count < events.size())
            events[count++] = event;
        else if (event.kind == BrushMidiEvent::Kind::release)
            events.back() = event;
    }

    void clear() noexcept { count = 0; }

    [[nodiscard]] std::span<const BrushMidiEvent> queued() const noexcept { return {events.data(), count}; }

private:
    std::array<BrushMidiEvent, 1024> events;
    std::size_t count = 0;
};

} // namespace vispel
