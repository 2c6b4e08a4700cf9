/*
 * Makes noise from a ring of four shared words: the count of draws picks the word to replace, and
 * 24 bits of the result are scaled to -1..1.
 */
#include "engine/dsp/WhiteNoise.h"

namespace vispel {

std::uint32_t Xorshift128::next() noexcept {
    constexpr auto relaxed = std::memory_order_relaxed;
    const std::uint32_t draw = drawCount.fetch_add(1, relaxed);
    auto& oldest = words[draw % words.size()];

    const std::uint32_t x = oldest.load(relaxed);
    // Draw 0 wraps to 4294967295, which leaves 3 modulo 4: the last seed, the newest.
    const std::uint32_t w = words[(draw - 1) % words.size()].load(relaxed);
    const std::uint32_t t = x ^ (x << 11);
    const std::uint32_t newest = w ^ (w >> 19) ^ t ^ (t >> 8);
    oldest.store(newest, relaxed);
    return newest;
}

float WhiteNoise::next() noexcept {
    static constinit Xorshift128 generator;
    constexpr std::uint32_t mask = 0xFFFFFF; // As many bits as a float holds exactly.
    return static_cast<float>(generator.next() & mask) * 2.0f / static_cast<float>(mask) - 1.0f;
}

} // namespace vispel
