#include "engine/effects/reverb/DampedComb.h"

#include <cmath>
#include <numbers>

namespace vispel {

Float4 DampedComb::dampingCoefficient(float cutoffHz, float sampleRateHz) noexcept {
    const Float4 b = 2 - Float4::cos(2 * std::numbers::pi_v<float> * cutoffHz / std::trunc(sampleRateHz));
    return Float4::sqrt(b * b - 1) - b;
}

void DampedComb::prepare(float sampleRateHz, float longestDelay, std::size_t extraDelay) {
    rate = sampleRateHz;
    line.resize(FractionalDelay{longestDelay}.reach() + extraDelay, extraDelay);
}

void DampedComb::reset() noexcept {
    line.reset();
    loop.behind = loop.state = Float4::zero();
}

void DampedComb::setDelay(Float4 samples) noexcept {
    delay = samples;
    loop.fraction = samples - Float4::truncate(samples);
}

void DampedComb::setDecay(float seconds) noexcept {
    constexpr float shortestSeconds = 0.001f, decadesLost = 3;
    loop.feedback = Float4::pow10(delay * (-decadesLost / (rate * std::max(seconds, shortestSeconds))));
}

DampedComb::Taps DampedComb::tapsAt(std::size_t extraDelay) const noexcept {
    const auto delays = delay.toIndices();
    Taps taps;
    for (std::size_t lane = 0; lane < taps.size(); ++lane)
        taps[lane] = line.past(static_cast<std::size_t>(delays[lane]) + extraDelay);
    return taps;
}

void DampedComb::process(std::span<const float> input, std::span<Float4> sum) noexcept {
    const Taps taps = tapsAt(0);
    Float4* written = line.next();
    Loop running = loop;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const Float4 y = running.filter(read(taps, i));
        written[i] = running.feedback * (y + input[i]);
        sum[i] += y;
    }
    loop = running;
    line.advance(input.size());
}

void ModulatedComb::prepare(float sampleRateHz, float longestDelay, float greatestDepth) {
    tapReach = FractionalDelay{greatestDepth}.reach() + 1; // One to spare for the rounding of a ramp.
    DampedComb::prepare(sampleRateHz, longestDelay, tapReach);
}

void ModulatedComb::process(std::span<const float> input, std::span<Float4> sum) noexcept {
    const Taps furthest = tapsAt(tapReach);
    Float4* written = line.next();
    Loop running = loop;
    SineLfo swing = lfo;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const Float4 offset = depth * swing.next();
        const Float4 fraction = offset - Float4::truncate(offset);
        const auto back = offset.toIndices();
        Taps older;
        for (std::size_t lane = 0; lane < older.size(); ++lane)
            older[lane] = furthest[lane] + (tapReach - 1 + i) - back[lane];
        sum[i] += (1 - fraction) * read(older, 1) + fraction * read(older, 0);

        written[i] = running.feedback * running.filter(read(furthest, tapReach + i)) + input[i];
    }
    lfo = swing;
    loop = running;
    line.advance(input.size());
}

} // namespace vispel
