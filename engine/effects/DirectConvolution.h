#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vispel {

/// A short response applied in the time domain, one output sample at a time. It costs more per sample than a
/// transform does, but nothing per call, so it is the cheaper way through a few samples. The caller keeps the input.
class DirectConvolution {
public:
    /// Allocates.
    void setResponse(std::span<const float> response);

    /// How many samples before the first new one `process` reads.
    [[nodiscard]] std::size_t reach() const noexcept { return reversedTaps.size() - 1; }

    /// Any thread. `input` holds `reach()` samples of the past, followed by `output.size()` new ones.
    void process(const float* input, std::span<float> output) const noexcept;

private:
    /// Oldest tap first, padded at the front with zeros to a whole number of steps of the inner loop.
    std::vector<float> reversedTaps = std::vector<float>(1);
};

} // namespace vispel
