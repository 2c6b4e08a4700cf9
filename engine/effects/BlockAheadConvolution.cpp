#include "engine/effects/BlockAheadConvolution.h"

#include "engine/dsp/Float4.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <mutex>

namespace vispel {
namespace {

/// The transform of two blocks, made on first use and shared by all of that length.
const RealFft& windowTransform(std::size_t blockLength) {
    static std::mutex making;
    static std::array<std::unique_ptr<RealFft>, 32> byOrder;
    const int order = std::bit_width(2 * blockLength) - 1;
    const std::scoped_lock lock{making};
    auto& fft = byOrder.at(static_cast<std::size_t>(order));
    if (fft == nullptr)
        fft = std::make_unique<RealFft>(order);
    return *fft;
}

/// Bins up to half the rate: the real parts, and then the imaginary ones, each padded to whole steps of four lanes.
constexpr std::size_t paddedBins(std::size_t blockLength) {
    return (blockLength + 1 + 3) / 4 * 4;
}

/// `window` holds two blocks; `interleaved` has room for twice as many values, which it is left with.
void transform(const RealFft& fft, std::size_t blockLength, const float* window, float* interleaved, float* spectrum) {
    const std::size_t bins = paddedBins(blockLength), windowLength = 2 * blockLength;
    std::copy_n(window, windowLength, interleaved);
    std::fill_n(interleaved + windowLength, windowLength, 0.0f);
    fft.forward(interleaved);
    std::fill_n(spectrum, 2 * bins, 0.0f);
    for (std::size_t bin = 0; bin <= blockLength; ++bin) {
        spectrum[bin] = interleaved[2 * bin];
        spectrum[bins + bin] = interleaved[2 * bin + 1];
    }
}

} // namespace

void BlockAheadConvolution::Input::prepare(std::size_t blockLength, std::size_t blockCount) {
    fft = &windowTransform(blockLength);
    this->blockLength = blockLength;
    capacity = std::max<std::size_t>(blockCount, 1);
    spectra.assign(capacity * 2 * paddedBins(blockLength), 0.0f);
    workspace.assign(4 * blockLength, 0.0f);
    reset();
}

void BlockAheadConvolution::Input::makeRoomFor(std::size_t blockLength, std::size_t blockCount) {
    prepare(blockLength, blockLength == this->blockLength ? std::max(blockCount, capacity) : blockCount);
}

void BlockAheadConvolution::Input::reset() noexcept {
    std::fill(spectra.begin(), spectra.end(), 0.0f);
    newestBlock = -1;
}

void BlockAheadConvolution::Input::take(std::int64_t block, const float* window) noexcept {
    transform(*fft, blockLength, window, workspace.data(),
              spectra.data() + slotOf(block) * 2 * paddedBins(blockLength));
    newestBlock = block;
}

std::size_t BlockAheadConvolution::Input::slotOf(std::int64_t block) const noexcept {
    const auto slots = static_cast<std::int64_t>(capacity);
    return static_cast<std::size_t>((block % slots + slots) % slots); // Blocks before the start count too.
}

void BlockAheadConvolution::setResponse(std::size_t blockLength, std::span<const float> taps) {
    length = blockLength;
    fft = &windowTransform(blockLength);
    partCount = std::max<std::size_t>((taps.size() + blockLength - 1) / blockLength, 1);
    const std::size_t spectrumLength = 2 * paddedBins(blockLength);
    partSpectra.assign(partCount * spectrumLength, 0.0f);
    sum.assign(spectrumLength, 0.0f);
    workspace.assign(4 * blockLength, 0.0f);
    aheadBlock = noBlock;
    std::vector<float> window(2 * blockLength);
    for (std::size_t part = 0; part < partCount; ++part) {
        // A block of taps, then silence: the second half of each circular convolution is then the true one.
        std::fill(window.begin(), window.end(), 0.0f);
        const std::size_t start = part * blockLength;
        if (start < taps.size())
            std::copy_n(taps.begin() + static_cast<std::ptrdiff_t>(start), std::min(blockLength, taps.size() - start),
                        window.begin());
        transform(*fft, blockLength, window.data(), workspace.data(), partSpectra.data() + part * spectrumLength);
    }
}

void BlockAheadConvolution::convolveAhead(const Input& input, std::int64_t block) noexcept {
    std::fill(sum.begin(), sum.end(), 0.0f);
    // The newest part first, so that `convolve` adds them in the same order either way.
    for (std::size_t part = 1; part < partCount; ++part)
        addPart(input, block, part);
    aheadBlock = block;
}

void BlockAheadConvolution::convolve(const Input& input, std::int64_t block, std::span<float> output) noexcept {
    if (aheadBlock != block)
        convolveAhead(input, block);
    addPart(input, block, 0);
    aheadBlock = noBlock;

    const std::size_t bins = sum.size() / 2;
    float* const interleaved = workspace.data();
    for (std::size_t bin = 0; bin <= length; ++bin) {
        interleaved[2 * bin] = sum[bin];
        interleaved[2 * bin + 1] = sum[bins + bin];
    }
    fft->inverse(interleaved);
    std::copy_n(interleaved + length, length, output.begin());
}

void BlockAheadConvolution::addPart(const Input& input, std::int64_t block, std::size_t part) noexcept {
    const std::size_t bins = sum.size() / 2;
    // Part n of the taps meets the window that ends n blocks before this one begins.
    const float* const x = input.spectra.data() + input.slotOf(block - static_cast<std::int64_t>(part)) * 2 * bins;
    const float* const h = partSpectra.data() + part * 2 * bins;
    float* const re = sum.data();
    float* const im = sum.data() + bins;
    for (std::size_t i = 0; i < bins; i += Float4::laneCount) {
        const Float4 xRe = Float4::load(x + i), xIm = Float4::load(x + bins + i);
        const Float4 hRe = Float4::load(h + i), hIm = Float4::load(h + bins + i);
        (Float4::load(re + i) + (xRe * hRe - xIm * hIm)).store(re + i);
        (Float4::load(im + i) + (xRe * hIm + xIm * hRe)).store(im + i);
    }
}

} // namespace vispel
