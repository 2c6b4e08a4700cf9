/*
 * Delays two channels by a tap that can change without a jump: `fadeTo` turns the old tap into the
 * fading one, and `process` blends it out over the following runs. Both channels share the taps
 * and the countdown.
 */
#include "engine/effects/reverb/CrossfadeDelay.h"

#include <utility>

namespace vispel {

void CrossfadeDelay::prepare(float longestDelay, float delay) {
    for (auto* line : {&left, &right})
        line->resize(FractionalDelay{longestDelay}.reach() + longestReverbRun, 1);
    activeTap = fadingTap = delay;
    fadeRemaining = 0;
}

void CrossfadeDelay::reset() noexcept {
    left.reset();
    right.reset();
}

void CrossfadeDelay::fadeTo(float delay) noexcept {
    fadingTap = std::exchange(activeTap, delay);
    fadeRemaining = fadeLength;
}

void CrossfadeDelay::process(StereoBlock run) noexcept {
    process(left, run.left);
    process(right, run.right);
    // Lowered only after both channels have run, so that they fade with the same weights.
    fadeRemaining = std::max(0, fadeRemaining - static_cast<int>(run.size()));
}

void CrossfadeDelay::process(ReverbDelayLine<float>& line, std::span<float> run) const noexcept {
    line.write(run); // First, since the delay may be shorter than the run, or nothing at all.

    const FractionalDelay tap = activeTap;
    const float* active = line.past(tap.reach() + run.size());
    for (std::size_t i = 0; i < run.size(); ++i)
        run[i] = tap.interpolate(active + i);

    const float* fading = line.past(fadingTap.reach() + run.size());
    for (int i = 0; i < std::min(fadeRemaining, static_cast<int>(run.size())); ++i) {
        // Falls from 4095/4096 on a fade's first sample to 0 on its last, which is thus wholly the
        // active tap's.
        const float weight = static_cast<float>(fadeRemaining - 1 - i) / fadeLength;
        float& sample = run[static_cast<std::size_t>(i)];
        sample = (1 - weight) * sample + weight * fadingTap.interpolate(fading + i);
    }
}

} // namespace vispel
