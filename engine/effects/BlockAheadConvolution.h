#pragma once

#include "engine/dsp/RealFft.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vispel {

/// Taps that begin a block into a response, convolved by transform a block at a time and a block ahead: a block's share
/// of them hangs only on input from before it, so it can be worked out before the block's first sample comes, once for
/// all of its samples. Uniform partitions of a block each, overlap-save.
class BlockAheadConvolution {
public:
    /// The transforms of the recent input, one of each window of two blocks. Any number of responses may share them.
    class Input {
    public:
        /// Allocates room for the windows of `blockCount` blocks, of `blockLength` samples each, a power of two.
        void prepare(std::size_t blockLength, std::size_t blockCount);
        /// As `prepare`, but keeps the room that it has for more windows of the same length: for an input that the
        /// responses of several rooms take turns to read.
        void makeRoomFor(std::size_t blockLength, std::size_t blockCount);
        /// Forgets every window, as if all input so far had been silence.
        void reset() noexcept;

        /// Takes the window that ends where block `block` begins: its two blocks of samples, oldest first.
        void take(std::int64_t block, const float* window) noexcept;
        /// The block of the newest window taken; the ones before it are held as far back as `prepare` made room.
        [[nodiscard]] std::int64_t newest() const noexcept { return newestBlock; }

    private:
        friend class BlockAheadConvolution;

        [[nodiscard]] std::size_t slotOf(std::int64_t block) const noexcept;

        const RealFft* fft = nullptr;
        std::size_t blockLength = 0, capacity = 0;
        std::vector<float> spectra; ///< A ring, one spectrum for each block.
        std::vector<float> workspace;
        std::int64_t newestBlock = -1;
    };

    /// Allocates. `taps` are those of a response from `blockLength` on, which is a power of two.
    void setResponse(std::size_t blockLength, std::span<const float> taps);

    /// How many windows `convolve` reads: those of its block and of the blocks before it.
    [[nodiscard]] std::size_t reachInBlocks() const noexcept { return partCount; }

    /// The share of block `block` of the taps, which is as long as a block. `input` holds the windows that it reaches.
    void convolve(const Input& input, std::int64_t block, std::span<float> output) noexcept;

    /// Does what of `convolve(input, block, ...)` needs no more than the windows before `block`'s own, so that the
    /// call that takes that window has less to do. It gives the same result as leaving all of it to `convolve`.
    void convolveAhead(const Input& input, std::int64_t block) noexcept;
    /// Forgets what `convolveAhead` did, for input that starts afresh.
    void reset() noexcept { aheadBlock = noBlock; }

private:
    static constexpr std::int64_t noBlock = INT64_MIN;

    void addPart(const Input& input, std::int64_t block, std::size_t part) noexcept;

    std::size_t length = 0, partCount = 0;
    const RealFft* fft = nullptr;
    std::vector<float> partSpectra; ///< One for each block of taps.
    std::vector<float> sum;         ///< Of the parts so far, real parts and then imaginary ones.
    std::vector<float> workspace;
    std::int64_t aheadBlock = noBlock; ///< Whose parts but the first are in `sum` already.
};

} // namespace vispel
