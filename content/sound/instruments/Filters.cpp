/*
 * Shapes signals with small recursive filters that run sample by sample. `OnePole` and `TwoPole`
 * each split their input into a low and a high part, and the public functions chain them, passing
 * on the part they need. Filter states live only as long as one call, so every signal starts from
 * rest.
 */
#include "content/sound/instruments/Filters.h"

#include <algorithm>
#include <array>

namespace vispel::content {
namespace {

/// Keeps filter states out of the slow denormal range while the input is silent.
constexpr double denormalGuard = 1e-18;

// The tangent runs off to infinity at half the sample rate. Holding the ratio to 0.49 caps the
// gain near 32.
double integratorGain(float cutoffHz) {
    return std::tan(pi * std::min(cutoffHz / sampleRateHz, 0.49f));
}

struct Split {
    double low, high;
};

class OnePole {
public:
    explicit OnePole(float cutoffHz) : gain(integratorGain(cutoffHz) / (1 + integratorGain(cutoffHz))) {}

    // The two parts add up to the input, which the shelves rely on. With a gain of 0.25, a step to
    // 1 gives a low of 0.25, then 0.625.
    Split process(double input) noexcept {
        const double step = (input + denormalGuard - state) * gain;
        const double low = state + step;
        state = low + step;
        return {low, input - low};
    }

private:
    double gain, state = 0;
};

class TwoPole {
public:
    TwoPole(float cutoffHz, double q)
        : gain(integratorGain(cutoffHz)), feedback(gain + 1 / q), normaliser(1 / (1 + gain * feedback)) {}

    // `high` is solved first from the old states, because band and low both build on it. Unlike
    // `OnePole`, low and high alone do not add up to the input.
    Split process(double input) noexcept {
        const double high = (input + denormalGuard - feedback * bandState - lowState) * normaliser;
        const double band = bandState + gain * high;
        const double low = lowState + gain * band;
        bandState = band + gain * high;
        lowState = low + gain * band;
        return {low, high};
    }

private:
    double gain, feedback, normaliser, bandState = 0, lowState = 0;
};

} // namespace

Signal filtered(Signal signal, const Band& band) {
    OnePole lowCutReal(band.lowHz);
    // Shelves of 6 dB, two octaves apart, make a slope of 3 dB an octave.
    std::array shelves{OnePole(band.kneeHz), OnePole(4 * band.kneeHz), OnePole(16 * band.kneeHz)};
    // A single pole and a pair with a `q` of 1 make a third-order Butterworth low cut.
    TwoPole lowCutPair(band.lowHz, 1), highCut(band.highHz, 0.707);
    for (float& sample : signal) {
        double value = lowCutPair.process(lowCutReal.process(sample).high).high;
        // Taking away half of the high part leaves the lows whole and lowers the top by 6 dB, so
        // 18 dB after all three.
        for (OnePole& shelf : shelves)
            value -= shelf.process(value).high / 2;
        sample = static_cast<float>(highCut.process(value).low);
    }
    return signal;
}

Signal echoed(Signal signal, const Hollow& hollow) {
    constexpr std::size_t audibleTrips = 24;
    const std::size_t trip = framesIn(1 / hollow.tripsPerSecond);
    signal.resize(signal.size() + audibleTrips * trip);
    OnePole wallLoss(4500);
    // Must run forwards: the sample one trip back already holds its own echoes, so a reflection of
    // -0.5 gives -0.5, 0.25, -0.125 and so on, before wall loss.
    for (std::size_t i = trip; i < signal.size(); ++i)
        signal[i] += hollow.reflection * static_cast<float>(wallLoss.process(signal[i - trip]).low);
    return signal;
}

Signal clickOf(const Band& band) {
    constexpr float periodsToSettle = 4;
    Signal impulse(framesIn(periodsToSettle / band.lowHz) + 64);
    impulse[0] = 1;
    return filtered(std::move(impulse), band);
}

Signal weightedForLoudness(Signal signal) {
    constexpr double presenceBoost = 0.6; // 4 dB
    OnePole bassCut(130), presence(1500);
    for (float& sample : signal) {
        const double withoutBass = bassCut.process(sample).high;
        sample = static_cast<float>(withoutBass + presenceBoost * presence.process(withoutBass).high);
    }
    return signal;
}

} // namespace vispel::content
