#pragma once

#include <atomic>

namespace vispel {

/// Audio thread. Holds `level` for a meter if it is the highest yet; the meter takes it with `exchange(0)`.
/// Only the audio thread ever raises a peak, so no higher one can slip in between the look and the store.
inline void raisePeak(std::atomic<float>& peak, float level) noexcept {
    if (level > peak.load(std::memory_order_relaxed))
        peak.store(level, std::memory_order_relaxed);
}

} // namespace vispel
