// JUCE's DSP module, unchanged, with one more FFT engine for it to choose from. The room convolutions spend most of
// their time in the FFT, and JUCE's own is several times slower. Engines can only be added from inside the module's
// source file, so cmake/Juce.cmake compiles this file in its place.

#include <juce_dsp/juce_dsp.cpp>

// It must come after the module, which insists on being included first.
#include "engine/dsp/RealFft.h"

#include <array>
#include <memory>
#include <mutex>

namespace vispel {
namespace {

using juce::dsp::FFTFallback;

/// JUCE's own engine for complex transforms of one size, made on first use and shared by every engine of that size.
/// Nothing of ours asks for complex transforms, so no room holds tables for them.
const FFTFallback& sharedComplexTransforms(int order) {
    static std::mutex making;
    static std::array<std::unique_ptr<FFTFallback>, 32> bySize;
    const std::scoped_lock lock{making};
    auto& transforms = bySize.at(static_cast<std::size_t>(order));
    if (transforms == nullptr)
        transforms = std::make_unique<FFTFallback>(order);
    return *transforms;
}

/// Takes over the real transforms, and leaves the complex ones to JUCE.
class RealFftEngine final : public juce::dsp::FFT::Instance {
public:
    static constexpr int priority = FFTFallback::priority + 1;

    /// The caller owns the result. Nothing means that the next engine should be asked.
    static RealFftEngine* create(int order) {
        return order >= RealFft::lowestOrder ? new RealFftEngine{order} : nullptr;
    }

    void perform(const juce::dsp::Complex<float>* input, juce::dsp::Complex<float>* output,
                 bool inverse) const noexcept override {
        complexTransforms.perform(input, output, inverse);
    }
    void performRealOnlyForwardTransform(float* data, bool) const noexcept override { fft.forward(data); }
    void performRealOnlyInverseTransform(float* data) const noexcept override { fft.inverse(data); }

private:
    explicit RealFftEngine(int order) : complexTransforms(sharedComplexTransforms(order)), fft(order) {}

    const FFTFallback& complexTransforms;
    RealFft fft;
};

juce::dsp::FFT::EngineImpl<RealFftEngine> registration;

} // namespace
} // namespace vispel
