/*
 * Stateless arithmetic on whole signals: measuring, scaling, mixing, fading and folding into a
 * loop.
 */
#include "content/sound/instruments/Signal.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace vispel::content {

// Summed in double, so that a long signal's small squares are not rounded away; an empty signal
// gives 0.
float magnitudeOf(std::span<const float> signal) {
    const auto square = [](double sample) { return sample * sample; };
    return static_cast<float>(std::sqrt(std::transform_reduce(signal.begin(), signal.end(), 0.0, std::plus{}, square)));
}

float peakOf(std::span<const float> signal) {
    float peak = 0;
    for (const float sample : signal)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

void scale(Signal& signal, float gain) {
    for (float& sample : signal)
        sample *= gain;
}

Signal product(Signal first, const Signal& second) {
    // Only the length of `first` is walked, so `second` must be at least as long.
    std::transform(first.begin(), first.end(), second.begin(), first.begin(), std::multiplies{});
    return first;
}

void add(Signal& mix, const Signal& layer, float gain) {
    mix.resize(std::max(mix.size(), layer.size()));
    for (std::size_t i = 0; i < layer.size(); ++i)
        mix[i] += gain * layer[i];
}

void addAtLevel(Signal& mix, const Signal& layer, float levelDb) {
    // A silent layer has no magnitude to divide by, so it is skipped and `mix` keeps its length.
    if (const float magnitude = magnitudeOf(layer); magnitude > 0)
        add(mix, layer, gainOf(levelDb) / magnitude);
}

void fadeOut(Signal& signal, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i)
        signal[signal.size() - 1 - i] *= (1 - std::cos(pi * static_cast<float>(i) / static_cast<float>(frames))) / 2;
}

Signal wrapped(const Signal& signal, std::size_t period) {
    Signal loop(period);
    // With a period of 4, frames 1, 5 and 9 all land on frame 1.
    for (std::size_t i = 0; i < signal.size(); ++i)
        loop[i % period] += signal[i];
    return loop;
}

} // namespace vispel::content
