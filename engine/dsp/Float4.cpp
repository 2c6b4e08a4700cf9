/*
 * Computes exponentials, logarithms and sines in four lanes without branching: each argument is
 * reduced to a short interval, a polynomial is evaluated there, and exponent bits or lane masks
 * rebuild the full result. pow10 goes through exp, and sin, cos and tan go through sinCos, so a
 * change to either reaches them too. The remaining functions spread plain samples over whole
 * frames, and allocate and free arrays of frames.
 */
#include "engine/dsp/Float4.h"

#include <limits>
#include <numbers>

// The polynomials are the single-precision ones of Moshier's Cephes library.

namespace vispel {
namespace {

constexpr int mantissaBits = 23, exponentBias = 127;

// ln 2 in two parts, of which the first multiplies without rounding.
constexpr float ln2Coarse = 0.693359375f, ln2Fine = -2.12194440e-4f;

/// The coefficients run from the highest power down.
template <typename... Rest>
Float4 polynomial(Float4 x, Float4 highest, Rest... rest) noexcept {
    // Horner's scheme: three coefficients a, b, c give (a * x + b) * x + c.
    Float4 sum = highest;
    ((sum = Float4::multiplyAdd(sum, x, rest)), ...);
    return sum;
}

__m128i bitsOf(Float4 a) noexcept {
    return _mm_castps_si128(a.native());
}

Float4 fromBits(__m128i bits) noexcept {
    return Float4{_mm_castsi128_ps(bits)};
}

Float4::Mask hasBit(__m128i values, int bit) noexcept {
    const __m128i wanted = _mm_set1_epi32(bit);
    return {_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(values, wanted), wanted))};
}

Float4 negateWhere(Float4::Mask mask, Float4 a) noexcept {
    return Float4::select(mask, -a, a);
}

} // namespace

Float4 Float4::exp(Float4 x) noexcept {
    constexpr float limit = 88.3762626647949f;
    x = max(min(x, limit), -limit);

    const Float4 nearest = x * std::numbers::log2e_v<float> + 0.5f;
    // Truncation rounds negative numbers up, so the select below makes it a floor: for x = -1,
    // nearest is about -0.94, truncated 0 and octaves -1, which leaves r at about -0.31.
    const Float4 truncated = truncate(nearest);
    // At the very limit, rounding would ask for 2^128, which is infinite.
    const Float4 octaves = min(select(nearest < truncated, truncated - 1, truncated), exponentBias);
    const Float4 r = x - octaves * ln2Coarse - octaves * ln2Fine;

    const Float4 p = polynomial(r, 1.9875691500e-4f, 1.3981999507e-3f, 8.3334519073e-3f, 4.1665795894e-2f,
                                1.6666665459e-1f, 5.0000001201e-1f);
    // An exponent field of 0 makes the factor exactly 0, so the lowest arguments give 0. Without
    // the max, a field of -1 would spill into the sign bit and give minus infinity.
    const __m128i exponent = _mm_cvttps_epi32(max(octaves + exponentBias, 0).lanes);
    return (p * (r * r) + r + 1) * fromBits(_mm_slli_epi32(exponent, mantissaBits));
}

Float4 Float4::log(Float4 x) noexcept {
    // Raising every lane to at least the smallest normal number keeps the sign bit clear, so the
    // shift below yields the exponent alone.
    const __m128i bits = bitsOf(max(x, std::numeric_limits<float>::min()));
    const __m128i mantissa = _mm_and_si128(bits, _mm_set1_epi32((1 << mantissaBits) - 1));
    const Float4 m = fromBits(_mm_or_si128(mantissa, bitsOf(0.5f)));
    const Float4 exponent = Float4{_mm_cvtepi32_ps(_mm_srli_epi32(bits, mantissaBits))} - (exponentBias - 1);

    // Keeps t between about -0.29 and 0.41, where the polynomial holds. For x = 8, m is 0.5 and
    // exponent 4, so e becomes 3 and t 0, giving 3 ln 2.
    const Mask isLow = m < 0.707106781186547524f;
    const Float4 e = select(isLow, exponent - 1, exponent);
    const Float4 t = select(isLow, m + m, m) - 1;
    const Float4 z = t * t;
    const Float4 p =
        polynomial(t, 7.0376836292e-2f, -1.1514610310e-1f, 1.1676998740e-1f, -1.2420140846e-1f, 1.4249322787e-1f,
                   -1.6668057665e-1f, 2.0000714765e-1f, -2.4999993993e-1f, 3.3333331174e-1f);
    const Float4 result = t + (p * t * z + e * ln2Fine - 0.5f * z) + e * ln2Coarse;
    // The mask's set bits turn the lanes that were zero or negative into NaN.
    return Float4{_mm_or_ps(result.lanes, (x <= zero()).bits)};
}

Float4 Float4::pow10(Float4 exponent) noexcept {
    return exp(std::numbers::ln10_v<float> * exponent);
}

Float4::SinCos Float4::sinCos(Float4 radians) noexcept {
    constexpr float octantsPerRadian = 1.27323954473516f;
    const Float4 magnitude = max(radians, -radians);

    // The nearest even octant, and what is left of the angle beside it; pi / 4 is taken off in three parts.
    const __m128i one = _mm_set1_epi32(1);
    // Adding one and clearing the lowest bit picks the even octant: 2 radians is 2.55 octants,
    // which gives 2 and leaves r at about 0.43.
    const __m128i octant =
        _mm_andnot_si128(one, _mm_add_epi32(_mm_cvttps_epi32((magnitude * octantsPerRadian).lanes), one));
    const Float4 y{_mm_cvtepi32_ps(octant)};
    const Float4 r = magnitude - y * 0.78515625f - y * 2.4187564849853515625e-4f - y * 3.77489497744594108e-8f;
    const Float4 z = r * r;

    const Float4 c =
        polynomial(z, 2.443315711809948e-5f, -1.388731625493765e-3f, 4.166664568298827e-2f) * z * z - 0.5f * z + 1;
    const Float4 s = polynomial(z, -1.9515295891e-4f, 8.3321608736e-3f, -1.6666654611e-1f) * z * r + r;

    // Bit 2 swaps sine for cosine and bit 4 flips the sign. The cosine is the sine two octants on,
    // and needs no sign from the argument because it is even.
    const auto sineIn = [&](__m128i at) { return negateWhere(hasBit(at, 4), select(hasBit(at, 2), c, s)); };
    return {negateWhere(radians < zero(), sineIn(octant)), sineIn(_mm_add_epi32(octant, _mm_set1_epi32(2)))};
}

Float4 Float4::sin(Float4 radians) noexcept {
    return sinCos(radians).sine;
}

Float4 Float4::cos(Float4 radians) noexcept {
    return sinCos(radians).cosine;
}

Float4 Float4::tan(Float4 radians) noexcept {
    const auto [sine, cosine] = sinCos(radians);
    return sine / cosine;
}

void Float4::interleaveChannels(std::span<const float* const> channels, std::size_t sampleCount, Float4* out) noexcept {
    // Two channels come out as left 0, right 0, left 1, right 1, so `out` needs sampleCount times
    // the channel count in frames.
    for (std::size_t i = 0; i < sampleCount; ++i)
        for (const float* channel : channels)
            *out++ = channel[i];
}

void Float4::interleaveChannels(std::span<const float> samples, Float4* out) noexcept {
    interleaveChannels(std::array{samples.data()}, samples.size(), out);
}

Float4::Array Float4::alignedAllocate(std::size_t count) {
    // make_unique zeroes the frames; release then hands them to the Deleter, which ends in
    // alignedFree.
    return Array{std::make_unique<Float4[]>(count).release()};
}

void Float4::alignedFree(Float4* frames) noexcept {
    // Must stay the array form of delete, to match the allocation above.
    std::default_delete<Float4[]>{}(frames);
}

} // namespace vispel
