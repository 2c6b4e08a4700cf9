/*
 * Splits each sample into three bands with two low-pass chains, weighs the bands and sums them
 * again. `process` draws one set of gliding gains a sample and hands it to `filter` for left and
 * then right, each with filter states of its own. `prepare` must come first, since the
 * coefficients start at 0, with which the low-passes let nothing through.
 */
#include "engine/effects/ToneStage.h"

#include <cmath>
#include <numbers>

namespace vispel {
namespace {

constexpr double lowCrossoverHz = 650, highCrossoverHz = 4000;

// How far a one-pole moves towards its input on each sample: about 0.085 for 650 Hz at 48000 Hz.
double coefficientFor(double cutoffHz, double sampleRateHz) noexcept {
    return 2 * std::sin(std::numbers::pi * cutoffHz / std::trunc(sampleRateHz));
}

double lowPass(std::array<double, 4>& states, double coefficient, double signal) noexcept {
    for (double& state : states)
        signal = state = (signal - state) * coefficient + state;
    return signal;
}

} // namespace

void ToneStage::prepare(double sampleRateHz) noexcept {
    lowCoefficient = coefficientFor(lowCrossoverHz, sampleRateHz);
    highCoefficient = coefficientFor(highCrossoverHz, sampleRateHz);
    left = right = {};
}

void ToneStage::setTarget(const Gains& gains, int samples) noexcept {
    volume.setTarget(gains.volume, samples);
    bass.setTarget(gains.bass, samples);
    mids.setTarget(gains.mids, samples);
    treble.setTarget(gains.treble, samples);
}

void ToneStage::jumpTo(const Gains& gains) noexcept {
    volume.jumpTo(gains.volume);
    bass.jumpTo(gains.bass);
    mids.jumpTo(gains.mids);
    treble.jumpTo(gains.treble);
}

inline float ToneStage::filter(Channel& channel, double input, const Gains& gains) const noexcept {
    const double low = lowPass(channel.lowStates, lowCoefficient, input);
    const double lowAndMid = lowPass(channel.highStates, highCoefficient, input);

    // The treble is taken from a delayed input, which roughly makes up for the lag of the upper low-pass.
    const auto [newest, middle, oldest] = channel.delayLine;
    // The bindings above name a copy, so this shift leaves `oldest` as the input of three calls
    // ago.
    channel.delayLine = {input, newest, middle};

    const double sum = gains.mids * (lowAndMid - low) + gains.bass * low + gains.treble * (oldest - lowAndMid);
    return gains.volume * static_cast<float>(sum);
}

void ToneStage::process(StereoBlock block) noexcept {
    for (std::size_t i = 0; i < block.size(); ++i) {
        // Drawn once for both sides, since a draw for each would run the glides at twice the
        // speed.
        const Gains gains{volume.nextValue(), bass.nextValue(), mids.nextValue(), treble.nextValue()};
        block.left[i] = filter(left, block.left[i], gains);
        block.right[i] = filter(right, block.right[i], gains);
    }
}

} // namespace vispel
