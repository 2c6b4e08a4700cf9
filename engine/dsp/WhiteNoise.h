#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vispel {

/// Marsaglia's xorshift128 generator with its standard seeds, which any number of threads may draw from without
/// waiting.
///
/// The four words stand in a ring, and each draw claims the oldest of them to replace. Draws that follow one another
/// give the exact sequence; draws that overlap renew different words, and carry on from another point of the same
/// cycle.
class Xorshift128 {
public:
    [[nodiscard]] std::uint32_t next() noexcept;

private:
    std::array<std::atomic<std::uint32_t>, 4> words{123456789, 362436069, 521288629, 88675123};
    std::atomic<std::uint32_t> drawCount{0};
};

/// The one source of noise that all instances in a process share.
struct WhiteNoise {
    /// Evenly spread over -1..1. Any thread; never waits.
    [[nodiscard]] static float next() noexcept;
};

} // namespace vispel
