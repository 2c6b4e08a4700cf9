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

} // namespace vispel
