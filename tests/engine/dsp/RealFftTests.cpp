/*
 * Compares the real transform with JUCE's, first within a tolerance against the complex one at
 * every order up to 13, and then bit for bit against the real one.
 */
#include "engine/dsp/RealFft.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

namespace vispel {
namespace {

TEST(RealFft, AgreesWithJucesComplexTransformAndComesBack) {
    juce::Random random{1};
    for (int order = RealFft::lowestOrder; order <= 13; ++order) {
        SCOPED_TRACE(order);
        const std::size_t size = std::size_t{1} << order;
        std::vector<float> data(2 * size, 99); // What lies in the spare half must not matter.
        std::vector<std::complex<float>> samples(size), expected(size);
        for (std::size_t i = 0; i < size; ++i)
            samples[i] = data[i] = random.nextFloat() - 0.5f;
        juce::dsp::FFT{order}.perform(samples.data(), expected.data(), false);

        const RealFft fft{order};
        fft.forward(data.data());
        // Runs over all bins, so the mirrored upper half must be filled in too.
        for (std::size_t bin = 0; bin < size; ++bin)
            ASSERT_LT(std::abs(std::complex{data[2 * bin], data[2 * bin + 1]} - expected[bin]), 1e-4f) << bin;

        // The inverse may use only the first size + 1 floats. For 8 samples those are indices 0 to
        // 8, ending with the real part of bin 4, whose imaginary part is 0 for a real signal.
        std::fill(data.begin() + static_cast<std::ptrdiff_t>(size) + 1, data.end(), 99.0f);
        fft.inverse(data.data());
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_NEAR(data[i], samples[i].real(), 1e-6f) << i;
    }
}

TEST(RealFft, IsTheEngineThatJuceChooses) {
    constexpr int order = 10;
    std::vector<float> ours(2 << order);
    std::generate(ours.begin(), ours.end(), [random = juce::Random{1}]() mutable { return random.nextFloat(); });
    std::vector<float> theirs = ours;

    RealFft{order}.forward(ours.data());
    juce::dsp::FFT{order}.performRealOnlyForwardTransform(theirs.data());
    EXPECT_TRUE(ours == theirs) << "Another engine rounds differently";
}

} // namespace
} // namespace vispel
