#include "engine/dsp/RealFft.h"

#include <cmath>
#include <numbers>
#include <utility>

// The even and odd samples are taken as the real and imaginary parts of a signal of half the length. That goes through
// Stockham's radix-4 transform, which needs no reordering, and the two spectra are untangled afterwards.
// In between, the numbers lie in groups: four real parts, then their four imaginary parts.

namespace vispel {
namespace {

using Complex4 = RealFft::Complex4;
using Butterfly = std::array<Complex4, 4>;

constexpr std::size_t lanes = Float4::laneCount, floatsPerGroup = 2 * lanes;

Complex4 operator+(Complex4 a, Complex4 b) noexcept {
    return {a.re + b.re, a.im + b.im};
}

Complex4 operator-(Complex4 a, Complex4 b) noexcept {
    return {a.re - b.re, a.im - b.im};
}

Complex4 operator*(Complex4 a, Complex4 b) noexcept {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex4 loadGroup(const float* data, std::size_t group) noexcept {
    return {Float4::load(data + group * floatsPerGroup), Float4::load(data + group * floatsPerGroup + lanes)};
}

void storeGroup(float* data, std::size_t group, Complex4 value) noexcept {
    value.re.store(data + group * floatsPerGroup);
    value.im.store(data + group * floatsPerGroup + lanes);
}

/// The same for numbers that lie as pairs of a real and an imaginary part.
Complex4 loadPairs(const float* data, std::size_t group) noexcept {
    const auto [low, high] = loadGroup(data, group);
    return {Float4::shuffle<0, 2, 0, 2>(low, high), Float4::shuffle<1, 3, 1, 3>(low, high)};
}

void storePairs(float* data, std::size_t group, Complex4 value) noexcept {
    const __m128 re = value.re.native(), im = value.im.native();
    storeGroup(data, group, {Float4{_mm_unpacklo_ps(re, im)}, Float4{_mm_unpackhi_ps(re, im)}});
}

/// Turns clockwise by `turns` in the first lane, and by `turnsPerLane` more in each further one.
Complex4 rotation(double turns, double turnsPerLane) noexcept {
    std::array<float, lanes> re, im;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        const double angle = -2 * std::numbers::pi * (turns + turnsPerLane * static_cast<double>(lane));
        re[lane] = static_cast<float>(std::cos(angle));
        im[lane] = static_cast<float>(std::sin(angle));
    }
    return {Float4::load(re.data()), Float4::load(im.data())};
}

inline Butterfly butterfly(const float* from, std::size_t group, std::size_t quarter,
                           const std::array<Complex4, 3>& twiddles) noexcept {
    const Complex4 a = loadGroup(from, group), b = loadGroup(from, group + quarter);
    const Complex4 c = loadGroup(from, group + 2 * quarter), d = loadGroup(from, group + 3 * quarter);
    const Complex4 evenSum = a + c, evenDifference = a - c, oddSum = b + d;
    const Complex4 oddDifferenceTurned{d.im - b.im, b.re - d.re};
    return {evenSum + oddSum, (evenDifference - oddDifferenceTurned) * twiddles[0], (evenSum - oddSum) * twiddles[1],
            (evenDifference + oddDifferenceTurned) * twiddles[2]};
}

/// Combines four bins with their mirror images, which are the first of `aboveMirror` and then `mirror` from its end.
inline Complex4 untangle(Complex4 bins, Complex4 mirror, Complex4 aboveMirror, Complex4 twiddle,
                         Float4 scale) noexcept {
    const auto reversed = [](Float4 group, Float4 above) {
        return Float4::shuffle<0, 2, 2, 1>(Float4::shuffle<0, 0, 3, 3>(above, group), group);
    };
    const Float4 re = reversed(mirror.re, aboveMirror.re), im = reversed(mirror.im, aboveMirror.im);
    const Complex4 sum = Complex4{bins.re + re, bins.im - im} + Complex4{bins.re - re, bins.im + im} * twiddle;
    return {sum.re * scale, sum.im * scale};
}

/// With the parts swapped before and after it, the forward transform is the inverse one.
Complex4 swapped(Complex4 a) noexcept {
    return {a.im, a.re};
}

} // namespace

RealFft::RealFft(int order)
    : size(std::size_t{1} << order), groupCount(size / floatsPerGroup), endsWhereItStarts(order / 2 % 2 == 0) {
    for (std::size_t length = size / 2; length >= 4; length /= 4) {
        // The first pass has four different butterflies in its lanes; the later ones have four of a kind.
        const bool isFirst = length == size / 2;
        const double step = 1 / static_cast<double>(length), laneStep = isFirst ? step : 0;
        for (std::size_t index = 0; index < length / 4; index += isFirst ? lanes : 1) {
            const double turns = step * static_cast<double>(index);
            passTwiddles.push_back(
                {rotation(turns, laneStep), rotation(2 * turns, 2 * laneStep), rotation(3 * turns, 3 * laneStep)});
        }
    }

    const double step = 1 / static_cast<double>(size);
    for (std::size_t group = 0; group < groupCount; ++group)
        untanglingTwiddles.push_back(rotation(0.25 + step * static_cast<double>(group * lanes), step));
}

float* RealFft::transform(float* from, float* to) const noexcept {
    const std::size_t quarter = groupCount / 4;
    const Twiddles* twiddles = passTwiddles.data();

    for (std::size_t group = 0; group < quarter; ++group) {
        const Butterfly results = butterfly(from, group, quarter, *twiddles++);
        std::array re{results[0].re, results[1].re, results[2].re, results[3].re};
        std::array im{results[0].im, results[1].im, results[2].im, results[3].im};
        Float4::transpose(re);
        Float4::transpose(im);
        for (std::size_t k = 0; k < 4; ++k)
            storeGroup(to, 4 * group + k, {re[k], im[k]});
    }
    std::swap(from, to);

    std::size_t stride = 1;
    for (; stride <= quarter; stride *= 4) {
        for (std::size_t start = 0; start < quarter; start += stride, ++twiddles)
            for (std::size_t offset = 0; offset < stride; ++offset) {
                const Butterfly results = butterfly(from, start + offset, quarter, *twiddles);
                for (std::size_t k = 0; k < 4; ++k)
                    storeGroup(to, 4 * start + k * stride + offset, results[k]);
            }
        std::swap(from, to);
    }
    if (stride == groupCount)
        return from;

    // A length that is no power of four has a factor of two left.
    for (std::size_t group = 0; group < stride; ++group) {
        const Complex4 a = loadGroup(from, group), b = loadGroup(from, group + stride);
        storeGroup(to, group, a + b);
        storeGroup(to, group + stride, a - b);
    }
    return to;
}

void RealFft::forward(float* data) const noexcept {
    // The tangled spectrum must end up in the upper half, out of the way of the result.
    float* const upper = data + size;
    float* const start = endsWhereItStarts ? upper : data;
    for (std::size_t group = 0; group < groupCount; ++group)
        storeGroup(start, group, loadPairs(data, group));
    transform(start, endsWhereItStarts ? data : upper);

    const float halfRateBin = upper[0] - upper[lanes];
    Complex4 aboveMirror = loadGroup(upper, 0);
    for (std::size_t group = 0; group < groupCount; ++group) {
        const Complex4 mirror = loadGroup(upper, groupCount - 1 - group);
        storePairs(data, group,
                   untangle(loadGroup(upper, group), mirror, aboveMirror, untanglingTwiddles[group], 0.5f));
        aboveMirror = mirror;
    }

    // The negative frequencies mirror the positive ones.
    upper[0] = halfRateBin;
    upper[1] = 0;
    for (std::size_t i = 0; i < size; i += lanes) {
        const Float4 twoBins = Float4::load(upper - i - 2);
        (Float4::shuffle<2, 3, 0, 1>(twoBins, twoBins) * Float4{1, -1, 1, -1}).store(upper + i);
    }
}

void RealFft::inverse(float* data) const noexcept {
    float* const upper = data + size;
    const Float4 scale = 1 / static_cast<float>(size);

    data[1] = 0; // A real signal has no imaginary part at 0 Hz, nor at half the rate.
    Complex4 aboveMirror{upper[0], 0};
    for (std::size_t group = 0; group < groupCount; ++group) {
        const Complex4 mirror = loadPairs(data, groupCount - 1 - group);
        const Complex4 twiddle{untanglingTwiddles[group].re, -untanglingTwiddles[group].im};
        storeGroup(upper, group, swapped(untangle(loadPairs(data, group), mirror, aboveMirror, twiddle, scale)));
        aboveMirror = mirror;
    }

    const float* const samples = transform(upper, data);
    for (std::size_t group = 0; group < groupCount; ++group)
        storePairs(data, group, swapped(loadGroup(samples, group)));
}

} // namespace vispel
