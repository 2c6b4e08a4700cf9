#pragma once

#include <cstddef>
#include <span>

namespace vispel {

/// A view of two channels of equal length that do not overlap.
struct StereoBlock {
    std::span<float> left, right;

    [[nodiscard]] std::size_t size() const noexcept { return left.size(); }

    [[nodiscard]] StereoBlock subBlock(std::size_t start, std::size_t count) const noexcept {
        return {left.subspan(start, count), right.subspan(start, count)};
    }
};

/// Adds as many samples of `from` as `into` holds. Inline, since a room is mostly given chunks of a few samples, which
/// cost less than a call into JUCE's vector operations does; the compiler vectorises the longer ones all the same.
inline void addSamples(std::span<float> into, const float* from) noexcept {
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] += from[i];
}

} // namespace vispel
