#pragma once

#include "engine/dsp/Float4.h"

#include <vector>

namespace vispel {

/// The Fourier transform of real signals, four values at a time, in the data layout of `juce::dsp::FFT`.
/// A transform neither allocates nor changes the object, so any threads may share one.
class RealFft {
public:
    static constexpr int lowestOrder = 5;

    /// For 2^order samples.
    explicit RealFft(int order);

    /// `data` has room for twice the samples. Replaces them by as many bins, each a real and an imaginary part.
    void forward(float* data) const noexcept;

    /// Undoes `forward`. Only the bins up to half the rate are read.
    void inverse(float* data) const noexcept;

    /// Four neighbouring complex numbers.
    struct Complex4 {
        Float4 re, im;
    };

private:
    using Twiddles = std::array<Complex4, 3>;

    /// A complex transform of `size` / 2 points that moves between the two buffers. Returns the one it ends in.
    float* transform(float* from, float* to) const noexcept;

    std::size_t size, groupCount;
    bool endsWhereItStarts;
    std::vector<Twiddles> passTwiddles;
    std::vector<Complex4> untanglingTwiddles;
};

} // namespace vispel
