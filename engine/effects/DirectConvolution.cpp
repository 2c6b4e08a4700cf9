/*
 * Applies a short response by sliding its reversed taps along the input, so that both are read
 * forwards in whole steps of 16.
 */
#include "engine/effects/DirectConvolution.h"

#include "engine/dsp/Float4.h"

#include <algorithm>

namespace vispel {
namespace {

// Four sums of four lanes in flight, so that each addition need not wait for the one before.
constexpr std::size_t tapsPerStep = 4 * Float4::laneCount;

// `tapCount` must be a multiple of `tapsPerStep`, since each pass loads a whole step without a
// check; `input` holds `tapCount - 1` samples more than `output`.
void convolve(const float* taps, std::size_t tapCount, const float* input, std::span<float> output) noexcept {
    for (std::size_t i = 0; i < output.size(); ++i) {
        const float* const window = input + i; // The oldest sample that reaches output i.
        Float4 sum0, sum1, sum2, sum3;
        for (std::size_t tap = 0; tap < tapCount; tap += tapsPerStep) {
            sum0 += Float4::load(taps + tap) * Float4::load(window + tap);
            sum1 += Float4::load(taps + tap + 4) * Float4::load(window + tap + 4);
            sum2 += Float4::load(taps + tap + 8) * Float4::load(window + tap + 8);
            sum3 += Float4::load(taps + tap + 12) * Float4::load(window + tap + 12);
        }
        output[i] = Float4::horizontalSum((sum0 + sum1) + (sum2 + sum3)).first();
    }
}

} // namespace

void DirectConvolution::setResponse(std::span<const float> response) {
    // An empty response still gets one step, all zeros. With 20 taps this gives 32, and a
    // `reach()` of 31.
    const std::size_t padded =
        (std::max<std::size_t>(response.size(), 1) + tapsPerStep - 1) / tapsPerStep * tapsPerStep;
    reversedTaps.assign(padded, 0.0f);
    // The first tap lands last, where it meets the newest sample; the padding meets the oldest.
    std::reverse_copy(response.begin(), response.end(),
                      reversedTaps.end() - static_cast<std::ptrdiff_t>(response.size()));
}

void DirectConvolution::process(const float* input, std::span<float> output) const noexcept {
    convolve(reversedTaps.data(), reversedTaps.size(), input, output);
}

} // namespace vispel
