#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace vispel::content {

/// A SplitMix64 generator with distributions of its own, because the standard ones differ between libraries.
/// Draw once per statement: compilers evaluate operands and arguments in different orders.
class Random {
public:
    /// The same name always gives the same numbers.
    explicit Random(std::string_view name) {
        for (const char letter : name)
            state = next() ^ static_cast<std::uint8_t>(letter);
    }

    float uniform(float low = 0, float high = 1) noexcept {
        return low + (high - low) * static_cast<float>(next() >> 40) * 0x1p-24f;
    }

    /// Bell-shaped around 0 with a deviation of 1, and never beyond 3.5: the sum of four uniform numbers.
    float normal() noexcept {
        const std::uint64_t bits = next();
        const auto sum = (bits & 0xFFFF) + (bits >> 16 & 0xFFFF) + (bits >> 32 & 0xFFFF) + (bits >> 48);
        return (static_cast<float>(sum) * 0x1p-16f - 2) * 1.7320508f;
    }

    /// With a mean of 1.
    float exponential() noexcept { return -std::log(1 - uniform()); }

    /// A factor around 1 whose logarithm has the given deviation.
    float factor(float deviation) noexcept { return std::exp(deviation * normal()); }

    float sign() noexcept { return next() >> 63 != 0 ? 1.0f : -1.0f; }

private:
    std::uint64_t next() noexcept {
        std::uint64_t bits = state += 0x9E3779B97F4A7C15;
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
        return bits ^ bits >> 31;
    }

    std::uint64_t state = 0;
};

} // namespace vispel::content
