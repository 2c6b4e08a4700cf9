/*
 * Runs four feedback loops side by side in two halves. `sound` reads the delay line through
 * `circulate`, which interpolates, damps and keeps the results in `outputs`; `feed` then scales
 * those by the feedback, mixes in the input and writes them to the line. A `sound` therefore needs
 * its `feed`, of the same length, before the next one, unless it is rewound. The modulated comb
 * shares this loop but is heard through separate taps.
 */
#include "engine/effects/reverb/DampedComb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vispel {

Float4 DampedComb::dampingCoefficient(float cutoffHz, float sampleRateHz) noexcept {
    const Float4 b = 2 - Float4::cos(2 * std::numbers::pi_v<float> * cutoffHz / std::trunc(sampleRateHz));
    // Minus the pole of the low-pass, hence from -1 to 0: a cutoff at a quarter of the rate gives
    // b = 2 and about -0.27.
    return Float4::sqrt(b * b - 1) - b;
}

void DampedComb::prepare(float sampleRateHz, float longestDelay, std::size_t extraDelay) {
    rate = sampleRateHz;
    line.resize(FractionalDelay{longestDelay}.reach() + extraDelay, extraDelay);
}

void DampedComb::reset() noexcept {
    line.reset();
    behind = state = Float4::zero();
}

void DampedComb::setDelay(Float4 samples) noexcept {
    delay = samples;
    fraction = samples - Float4::truncate(samples);
}

void DampedComb::setDecay(float seconds) noexcept {
    constexpr float shortestSeconds = 0.001f, decadesLost = 3;
    // The gain of one round, smaller for longer loops: 4800 samples at 48000 Hz and 1 second give
    // 10^-0.3, about 0.5, and ten such rounds lose the 60 dB.
    feedback = Float4::pow10(delay * (-decadesLost / (rate * std::max(seconds, shortestSeconds))));
}

DampedComb::Taps DampedComb::tapsAt(std::size_t extraDelay) const noexcept {
    const auto delays = delay.toIndices();
    Taps taps;
    for (std::size_t lane = 0; lane < taps.size(); ++lane)
        taps[lane] = line.past(static_cast<std::size_t>(delays[lane]) + extraDelay);
    return taps;
}

void DampedComb::circulate(std::size_t count) noexcept {
    // In locals, which stay in registers.
    const Float4 older = (1 + coefficient) * fraction, newer = (1 + coefficient) * (1 - fraction);
    const Float4 pole = -coefficient;
    Float4 previous = behind, y = state;

    const Taps taps = tapsAt(0);
    for (std::size_t i = 0; i < count; ++i) {
        const Float4 delayed = read(taps, i);
        // Interpolates and damps in one step; the factor 1 + `coefficient` in both weights keeps a
        // constant signal at its level.
        y = newer * delayed + older * previous + pole * y;
        previous = delayed;
        outputs[i] = y;
    }
    behind = previous;
    state = y;
}

template <typename GoesBack>
void DampedComb::feedBack(std::span<const float> input, GoesBack goesBack) noexcept {
    const Float4 gain = feedback;
    Float4* written = line.next();
    for (std::size_t i = 0; i < input.size(); ++i)
        written[i] = goesBack(outputs[i], input[i], gain);
    line.advance(input.size());
}

void DampedComb::sound(std::span<Float4> sum) noexcept {
    circulate(sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += outputs[i];
}

void DampedComb::feed(std::span<const float> input) noexcept {
    // The input is scaled along with the output here, whereas the modulated comb lets it in at
    // full level.
    feedBack(input, [](Float4 output, float in, Float4 gain) { return gain * (output + in); });
}

void ModulatedComb::prepare(float sampleRateHz, float longestDelay, float greatestDepth) {
    tapReach = FractionalDelay{greatestDepth}.reach() + 1; // One to spare for the rounding of a ramp.
    DampedComb::prepare(sampleRateHz, longestDelay, tapReach);
}

void ModulatedComb::sound(std::span<Float4> sum) noexcept {
    addWanderingTaps(sum);
    circulate(sum.size());
}

void ModulatedComb::feed(std::span<const float> input) noexcept {
    feedBack(input, [](Float4 output, float in, Float4 gain) { return gain * output + in; });
}

void ModulatedComb::addWanderingTaps(std::span<Float4> sum) noexcept {
    // A loop of its own, or every read below would wait for the sine that places it.
    const auto offsets = std::span{tapOffsets}.first(sum.size());
    lfo.render(offsets, depth);

    const Taps furthest = tapsAt(tapReach);
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const auto back = offsets[i].toIndices();
        Taps older;
        for (std::size_t lane = 0; lane < older.size(); ++lane)
            older[lane] = furthest[lane] + (tapReach - 1 + i) - back[lane];
        // With `tapReach` 5 and an offset of 2.25, `older` starts 3 frames behind the loop's
        // whole-sample tap: frame 1, which is 2 behind, weighs 0.75 and frame 0 weighs 0.25.
        const Float4 between = offsets[i] - Float4::truncate(offsets[i]);
        sum[i] += (1 - between) * read(older, 1) + between * read(older, 0);
    }
}

} // namespace vispel
