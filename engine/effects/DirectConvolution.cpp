#include "engine/effects/DirectConvolution.h"

#include "engine/dsp/Float4.h"

#include <algorithm>
#include <immintrin.h>

namespace vispel {
namespace {

// Four sums of four lanes in flight, so that each addition need not wait for the one before.
constexpr std::size_t tapsPerStep = 4 * Float4::laneCount;

void convolveInFourLanes(const float* taps, std::size_t tapCount, const float* input,
                         std::span<float> output) noexcept {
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

/// The same sums as `convolveInFourLanes`, to the bit, two of them to a register.
[[gnu::target("avx")]] void convolveInEightLanes(const float* taps, std::size_t tapCount, const float* input,
                                                 std::span<float> output) noexcept {
    for (std::size_t i = 0; i < output.size(); ++i) {
        const float* const window = input + i;
        __m256 sums01 = _mm256_setzero_ps(), sums23 = _mm256_setzero_ps();
        for (std::size_t tap = 0; tap < tapCount; tap += tapsPerStep) {
            sums01 = _mm256_add_ps(sums01, _mm256_mul_ps(_mm256_loadu_ps(taps + tap), _mm256_loadu_ps(window + tap)));
            sums23 = _mm256_add_ps(sums23,
                                   _mm256_mul_ps(_mm256_loadu_ps(taps + tap + 8), _mm256_loadu_ps(window + tap + 8)));
        }
        const __m128 sum01 = _mm_add_ps(_mm256_castps256_ps128(sums01), _mm256_extractf128_ps(sums01, 1));
        const __m128 sum23 = _mm_add_ps(_mm256_castps256_ps128(sums23), _mm256_extractf128_ps(sums23, 1));
        output[i] = Float4::horizontalSum(Float4{_mm_add_ps(sum01, sum23)}).first();
    }
}

} // namespace

DirectConvolution::DirectConvolution() noexcept : convolve(convolveInFourLanes) {}

void DirectConvolution::setResponse(std::span<const float> response) {
    const std::size_t padded =
        (std::max<std::size_t>(response.size(), 1) + tapsPerStep - 1) / tapsPerStep * tapsPerStep;
    reversedTaps.assign(padded, 0.0f);
    std::reverse_copy(response.begin(), response.end(),
                      reversedTaps.end() - static_cast<std::ptrdiff_t>(response.size()));
    __builtin_cpu_init();
    convolve = __builtin_cpu_supports("avx") ? convolveInEightLanes : convolveInFourLanes;
}

void DirectConvolution::process(const float* input, std::span<float> output) const noexcept {
    convolve(reversedTaps.data(), reversedTaps.size(), input, output);
}

} // namespace vispel
