/*
 * Turns drawn places and velocities into played ones: shuffle bends the fraction of the beat
 * first, then the delay and a random shift are added and the bounds applied.
 */
#include "engine/sequencer/Humanising.h"

#include "engine/dsp/WhiteNoise.h"

#include <algorithm>
#include <cmath>

namespace vispel {
namespace {

float applyShuffle(const Humanising& values, float fraction) noexcept {
    const auto apply = [&](float center, float depth, float x) {
        return applyShuffleWindow({.center = center, .depth = depth, .amount = values.shuffle, .width = depth / 2}, x);
    };
    switch (values.shuffleMode) {
    case Humanising::eighthNotes:
        return apply(0.5f, 0.25f, fraction);
    case Humanising::sixteenthNotes:
        return apply(0.75f, 0.125f, apply(0.25f, 0.125f, fraction));
    default:
        return fraction;
    }
}

} // namespace

float applyShuffleWindow(const ShuffleWindow& window, float fraction) noexcept {
    const float distance = std::abs(fraction - window.center);
    if (distance > window.width / 2)
        return fraction;
    // The shift falls off linearly from the centre: with centre 0.5, depth 0.25, width 0.125 and
    // amount 1, 0.5 goes to 0.75 and 0.53125 to 0.65625.
    const float moved = (1 - 2 * distance / window.width) * window.depth * window.amount + fraction;
    // A shift that would leave the beat is dropped whole: with amount 3, 0.5 would reach 1.25 and
    // so stays.
    return moved >= 0 && moved < 1 ? moved : fraction;
}

float Humanising::humanize(float position, float lower, float upper) const noexcept {
    const float shuffled = std::floor(position) + applyShuffle(*this, std::fmod(position, 1.0f));
    return std::min(upper, std::max(lower, WhiteNoise::next() * timeRandom + shuffled + delay));
}

float Humanising::humanizeVelocity(float velocity) const noexcept {
    return std::clamp(WhiteNoise::next() * velocityRandom + velocity, 0.0f, 1.0f);
}

} // namespace vispel
