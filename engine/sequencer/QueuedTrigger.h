#pragma once

#include <cstddef>

namespace vispel {

/// A slot key, a button or the host's stop, as the sequencer queues it for the block it falls in.
struct QueuedTrigger {
    enum class Action { press, release, switchToMidi, stop };

    /// The keys that a block takes. A queue always has room beyond them for the stop request, the start request and
    /// the host's stop.
    static constexpr std::size_t maxKeys = 1024, queueCapacity = maxKeys + 3;

    Action action;
    int slot, sampleOffset;
};

} // namespace vispel
