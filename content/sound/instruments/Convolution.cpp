#include "content/sound/instruments/Convolution.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace vispel::content {
namespace {

/// Real and imaginary parts are kept apart so that the compiler can vectorise the butterflies.
struct ComplexBlock {
    explicit ComplexBlock(std::size_t size) : re(size), im(size) {}
    Signal re, im;
};

/// The twiddle factors of every stage: those of butterflies that span `half` start at index `half`.
const ComplexBlock& twiddlesFor(std::size_t size) {
    thread_local ComplexBlock table(0);
    if (table.re.size() < size) {
        table = ComplexBlock(size);
        for (std::size_t half = 1; half < size; half *= 2)
            for (std::size_t i = 0; i < half; ++i) {
                const double angle = -std::numbers::pi * static_cast<double>(i) / static_cast<double>(half);
                table.re[half + i] = static_cast<float>(std::cos(angle));
                table.im[half + i] = static_cast<float>(std::sin(angle));
            }
    }
    return table;
}

enum class Direction { forward, inverse };

template <Direction direction>
void butterflies(float* __restrict aRe, float* __restrict aIm, float* __restrict bRe, float* __restrict bIm,
                 const float* wRe, const float* wIm, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (direction == Direction::forward) {
            const float re = aRe[i] - bRe[i], im = aIm[i] - bIm[i];
            aRe[i] += bRe[i];
            aIm[i] += bIm[i];
            bRe[i] = re * wRe[i] - im * wIm[i];
            bIm[i] = im * wRe[i] + re * wIm[i];
        } else {
            const float re = bRe[i] * wRe[i] + bIm[i] * wIm[i], im = bIm[i] * wRe[i] - bRe[i] * wIm[i];
            bRe[i] = aRe[i] - re;
            bIm[i] = aIm[i] - im;
            aRe[i] += re;
            aIm[i] += im;
        }
    }
}

template <Direction direction>
void runStage(ComplexBlock& block, std::size_t half) {
    const std::size_t size = block.re.size();
    const ComplexBlock& twiddles = twiddlesFor(size);
    const auto run = [&](auto count) {
        for (std::size_t a = 0, b = count; a < size; a += 2 * count, b += 2 * count)
            butterflies<direction>(&block.re[a], &block.im[a], &block.re[b], &block.im[b], &twiddles.re[count],
                                   &twiddles.im[count], count);
    };
    // The narrowest stages would take most of the time if their width were not known to the compiler.
    switch (half) {
    case 1:
        return run(std::integral_constant<std::size_t, 1>{});
    case 2:
        return run(std::integral_constant<std::size_t, 2>{});
    case 4:
        return run(std::integral_constant<std::size_t, 4>{});
    default:
        return run(half);
    }
}

/// Leaves the bins in bit-reversed order, which neither a product nor `toTime` minds.
void toSpectrum(ComplexBlock& block) {
    for (std::size_t half = block.re.size() / 2; half > 0; half /= 2)
        runStage<Direction::forward>(block, half);
}

/// Undoes `toSpectrum`, but for a factor of the block's size.
void toTime(ComplexBlock& block) {
    for (std::size_t half = 1; half < block.re.size(); half *= 2)
        runStage<Direction::inverse>(block, half);
}

void multiply(ComplexBlock& block, const ComplexBlock& by) {
    for (std::size_t i = 0; i < block.re.size(); ++i) {
        const float re = block.re[i], im = block.im[i];
        block.re[i] = re * by.re[i] - im * by.im[i];
        block.im[i] = re * by.im[i] + im * by.re[i];
    }
}

void readPiece(Signal& piece, const Signal& signal, std::size_t start, std::size_t length) {
    std::fill(piece.begin(), piece.end(), 0.0f);
    if (start < signal.size())
        std::copy_n(&signal[start], std::min(length, signal.size() - start), piece.begin());
}

void addPiece(Signal& result, const Signal& piece, std::size_t start) {
    for (std::size_t i = start; i < std::min(result.size(), start + piece.size()); ++i)
        result[i] += piece[i - start];
}

} // namespace

Signal convolved(const Signal& first, const Signal& second) {
    const Signal& kernel = first.size() < second.size() ? first : second;
    const Signal& signal = first.size() < second.size() ? second : first;
    if (kernel.empty())
        return {};

    const std::size_t size = std::bit_ceil(kernel.size() + std::min(kernel.size(), signal.size() / 2 + 1));
    const std::size_t hop = size - kernel.size() + 1;
    ComplexBlock response(size), block(size);
    add(response.re, kernel, 1 / static_cast<float>(size));
    toSpectrum(response);

    // The kernel is real, so one transform carries two pieces of the signal without mixing them.
    Signal result(signal.size() + kernel.size() - 1);
    for (std::size_t start = 0; start < signal.size(); start += 2 * hop) {
        readPiece(block.re, signal, start, hop);
        readPiece(block.im, signal, start + hop, hop);
        toSpectrum(block);
        multiply(block, response);
        toTime(block);
        addPiece(result, block.re, start);
        addPiece(result, block.im, start + hop);
    }
    return result;
}

} // namespace vispel::content
