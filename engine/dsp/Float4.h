#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <memory>
#include <span>

namespace vispel {

/// Four floats in one SSE2 register. A plain float converts to all four lanes, so it may stand on either side of an
/// operator. Any thread; only `alignedAllocate` allocates.
class Float4 {
public:
    static constexpr int laneCount = 4;

    Float4() noexcept : lanes(_mm_setzero_ps()) {}
    Float4(float value) noexcept : lanes(_mm_set1_ps(value)) {}
    Float4(float lane0, float lane1, float lane2, float lane3) noexcept
        : lanes(_mm_setr_ps(lane0, lane1, lane2, lane3)) {}
    explicit Float4(__m128 native) noexcept : lanes(native) {}

    [[nodiscard]] static Float4 zero() noexcept { return {}; }
    [[nodiscard]] static Float4 one() noexcept { return 1.0f; }

    /// Four neighbouring floats, which need not be aligned.
    [[nodiscard]] static Float4 load(const float* source) noexcept { return Float4{_mm_loadu_ps(source)}; }
    /// {a[0], a[1], b[0], b[1]}: two pairs of neighbouring floats from anywhere, neither of which need be aligned.
    [[nodiscard]] static Float4 loadPairs(const float* a, const float* b) noexcept {
        const __m128 low = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(a));
        return Float4{_mm_loadh_pi(low, reinterpret_cast<const __m64*>(b))};
    }
    void store(float* destination) const noexcept { _mm_storeu_ps(destination, lanes); }

    [[nodiscard]] __m128 native() const noexcept { return lanes; }
    [[nodiscard]] float first() const noexcept { return _mm_cvtss_f32(lanes); }
    [[nodiscard]] std::array<float, laneCount> toArray() const noexcept {
        std::array<float, laneCount> values;
        store(values.data());
        return values;
    }

    friend Float4 operator+(Float4 a, Float4 b) noexcept { return Float4{_mm_add_ps(a.lanes, b.lanes)}; }
    friend Float4 operator-(Float4 a, Float4 b) noexcept { return Float4{_mm_sub_ps(a.lanes, b.lanes)}; }
    friend Float4 operator*(Float4 a, Float4 b) noexcept { return Float4{_mm_mul_ps(a.lanes, b.lanes)}; }
    friend Float4 operator/(Float4 a, Float4 b) noexcept { return Float4{_mm_div_ps(a.lanes, b.lanes)}; }
    Float4 operator-() const noexcept { return zero() - *this; }
    Float4& operator+=(Float4 other) noexcept { return *this = *this + other; }
    Float4& operator*=(Float4 other) noexcept { return *this = *this * other; }

    [[nodiscard]] static Float4 multiplyAdd(Float4 a, Float4 b, Float4 c) noexcept { return a * b + c; }
    [[nodiscard]] static Float4 min(Float4 a, Float4 b) noexcept { return Float4{_mm_min_ps(a.lanes, b.lanes)}; }
    [[nodiscard]] static Float4 max(Float4 a, Float4 b) noexcept { return Float4{_mm_max_ps(a.lanes, b.lanes)}; }
    [[nodiscard]] static Float4 sqrt(Float4 a) noexcept { return Float4{_mm_sqrt_ps(a.lanes)}; }

    /// Both round towards zero.
    [[nodiscard]] static Float4 truncate(Float4 a) noexcept {
        return Float4{_mm_cvtepi32_ps(_mm_cvttps_epi32(a.lanes))};
    }
    [[nodiscard]] std::array<int, laneCount> toIndices() const noexcept {
        std::array<int, laneCount> indices;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(indices.data()), _mm_cvttps_epi32(lanes));
        return indices;
    }

    struct SinCos;

    /// Stays finite: arguments are limited to about -88.4..88.4.
    [[nodiscard]] static Float4 exp(Float4 x) noexcept;
    /// Not a number in the lanes that are not positive.
    [[nodiscard]] static Float4 log(Float4 x) noexcept;
    [[nodiscard]] static Float4 pow(Float4 base, Float4 exponent) noexcept { return exp(log(base) * exponent); }
    [[nodiscard]] static Float4 pow10(Float4 exponent) noexcept;
    [[nodiscard]] static SinCos sinCos(Float4 radians) noexcept;
    [[nodiscard]] static Float4 sin(Float4 radians) noexcept;
    [[nodiscard]] static Float4 cos(Float4 radians) noexcept;
    [[nodiscard]] static Float4 tan(Float4 radians) noexcept;

    /// What a comparison gives: every bit set in the lanes where it holds, none in the others.
    struct Mask {
        __m128 bits;
    };

    friend Mask operator<(Float4 a, Float4 b) noexcept { return {_mm_cmplt_ps(a.lanes, b.lanes)}; }
    friend Mask operator<=(Float4 a, Float4 b) noexcept { return {_mm_cmple_ps(a.lanes, b.lanes)}; }
    friend Mask operator>=(Float4 a, Float4 b) noexcept { return {_mm_cmpge_ps(a.lanes, b.lanes)}; }

    [[nodiscard]] static Float4 select(Mask mask, Float4 whereSet, Float4 elsewhere) noexcept {
        return Float4{_mm_or_ps(_mm_and_ps(mask.bits, whereSet.lanes), _mm_andnot_ps(mask.bits, elsewhere.lanes))};
    }

    /// Bring a position that has just left 0..length back into it.
    [[nodiscard]] static Float4 wrapBelowZero(Float4 a, Float4 length) noexcept {
        return a + Float4{_mm_and_ps((a < zero()).bits, length.lanes)};
    }
    [[nodiscard]] static Float4 wrapAbove(Float4 a, Float4 length) noexcept {
        return a - Float4{_mm_and_ps((a >= length).bits, length.lanes)};
    }

    /// {a[i], a[j], b[k], b[l]}
    template <int i, int j, int k, int l>
    [[nodiscard]] static Float4 shuffle(Float4 a, Float4 b) noexcept {
        return Float4{_mm_shuffle_ps(a.lanes, b.lanes, _MM_SHUFFLE(l, k, j, i))};
    }
    template <int lane>
    [[nodiscard]] static Float4 broadcast(Float4 a) noexcept {
        return shuffle<lane, lane, lane, lane>(a, a);
    }
    /// {a0, b1, c2, d3}
    [[nodiscard]] static Float4 fromLanes(Float4 a, Float4 b, Float4 c, Float4 d) noexcept {
        return shuffle<0, 2, 0, 2>(shuffle<0, 0, 1, 1>(a, b), shuffle<2, 2, 3, 3>(c, d));
    }
    /// {a0, a1, b0, b1}
    [[nodiscard]] static Float4 joinPairs(Float4 a, Float4 b) noexcept { return shuffle<0, 1, 0, 1>(a, b); }
    /// {b1, a1, b3, a3}
    [[nodiscard]] static Float4 interleaveOddLanes(Float4 a, Float4 b) noexcept {
        const Float4 odd = shuffle<1, 3, 1, 3>(b, a);
        return shuffle<0, 2, 1, 3>(odd, odd);
    }
    /// {a1, a2, a3, a0}
    [[nodiscard]] static Float4 rotateDown(Float4 a) noexcept { return shuffle<1, 2, 3, 0>(a, a); }
    /// {b1, b2, b3, a3}
    [[nodiscard]] static Float4 shiftIn(Float4 a, Float4 b) noexcept {
        return shuffle<1, 2, 0, 2>(b, shuffle<3, 3, 3, 3>(b, a));
    }
    /// {a0, a1, a2, b3}
    [[nodiscard]] static Float4 replaceLast(Float4 a, Float4 b) noexcept {
        return shuffle<0, 1, 0, 2>(a, shuffle<2, 2, 3, 3>(a, b));
    }

    /// Turns the rows of a four-by-four matrix into its columns.
    static void transpose(std::array<Float4, laneCount>& rows) noexcept {
        _MM_TRANSPOSE4_PS(rows[0].lanes, rows[1].lanes, rows[2].lanes, rows[3].lanes);
    }

    /// The sum of the four lanes, in every lane.
    [[nodiscard]] static Float4 horizontalSum(Float4 a) noexcept {
        const Float4 pairs = a + shuffle<1, 0, 3, 2>(a, a);
        return pairs + shuffle<2, 3, 0, 1>(pairs, pairs);
    }
    [[nodiscard]] bool isZero() const noexcept { return _mm_movemask_ps(_mm_cmpneq_ps(lanes, _mm_setzero_ps())) == 0; }

    /// Lane k of `frames[indices[k]]`, for each lane k.
    [[nodiscard]] static Float4 gather(const Float4* frames, Float4 indices) noexcept {
        const auto at = indices.toIndices();
        return fromLanes(frames[at[0]], frames[at[1]], frames[at[2]], frames[at[3]]);
    }

    /// Fills `out` sample by sample, then channel by channel, with each value in all four lanes.
    static void interleaveChannels(std::span<const float* const> channels, std::size_t sampleCount,
                                   Float4* out) noexcept;
    static void interleaveChannels(std::span<const float> samples, Float4* out) noexcept;

    struct Deleter {
        void operator()(Float4* frames) const noexcept { alignedFree(frames); }
    };
    using Array = std::unique_ptr<Float4[], Deleter>;

    /// `count` zeroed frames. Not on the audio thread.
    [[nodiscard]] static Array alignedAllocate(std::size_t count);

private:
    static void alignedFree(Float4* frames) noexcept;

    __m128 lanes;
};

struct Float4::SinCos {
    Float4 sine, cosine;
};

/// Four fractions of one in 32-bit fixed point, which wrap round past one as unsigned integers do. Any thread.
class Fraction4 {
public:
    static constexpr int fractionBits = 32;

    explicit Fraction4(std::uint32_t all) noexcept : bits(_mm_set1_epi32(static_cast<int>(all))) {}
    Fraction4(std::uint32_t lane0, std::uint32_t lane1, std::uint32_t lane2, std::uint32_t lane3) noexcept
        : bits(_mm_setr_epi32(static_cast<int>(lane0), static_cast<int>(lane1), static_cast<int>(lane2),
                              static_cast<int>(lane3))) {}

    Fraction4& operator+=(Fraction4 other) noexcept {
        bits = _mm_add_epi32(bits, other.bits);
        return *this;
    }

    /// 0 up to just below 1. SSE2 converts only signed integers, so each fraction gives up its lowest bit.
    [[nodiscard]] Float4 toFloat4() const noexcept {
        constexpr float halfStepsPerOne = 0x1p31f;
        return Float4{_mm_cvtepi32_ps(_mm_srli_epi32(bits, 1))} * (1 / halfStepsPerOne);
    }

private:
    __m128i bits;
};

} // namespace vispel
