// JUCE's DSP module, unchanged, with one more FFT engine for it to choose from. The room convolutions spend most of
// their time in the FFT, and JUCE's own is several times slower. Engines can only be added from inside the module's
// source file, so cmake/Juce.cmake compiles this file in its place.

#include <juce_dsp/juce_dsp.cpp>

// It must come after the module, which insists on being included first.
#include "engine/dsp/RealFft.h"

namespace vispel {
namespace {

/// Takes over the real transforms, and leaves the complex ones to JUCE.
class RealFftEngine final : public juce::dsp::FFTFallback {
public:
    static constexpr int priority = FFTFallback::priority + 1;

    /// The caller owns the result. Nothing means that the next engine should be asked.
    static RealFftEngine* create(int order) {
        return order >= RealFft::lowestOrder ? new RealFftEngine{order} : nullptr;
    }

    void performRealOnlyForwardTransform(float* data, bool) const noexcept override { fft.forward(data); }
    void performRealOnlyInverseTransform(float* data) const noexcept override { fft.inverse(data); }

private:
    explicit RealFftEngine(int order) : FFTFallback(order), fft(order) {}

    RealFft fft;
};

juce::dsp::FFT::EngineImpl<RealFftEngine> registration;

} // namespace
} // namespace vispel
