#pragma once

#include <atomic>

namespace vispel {

/// Audio thread. Whether `request` has been raised since the last look; the look lowers it again.
/// Most calls find no request, and a locked exchange in each would cost more than the rest of a call of a few samples.
inline bool takeRequest(std::atomic<bool>& request) noexcept {
    return request.load(std::memory_order_relaxed) && request.exchange(false);
}

} // namespace vispel
