#include "engine/sampler/LoopPlayer.h"

#include <algorithm>
#include <cmath>

namespace vispel {

namespace {

// Starting the brush at full level would click; a longer fade would blur the start of the stroke.
constexpr float fadeInTime = 0.0045f, fadeOutTime = 0.022f; // Seconds.
/// Keeps full modulation just short of the last loop, which has no neighbour to fade to.
constexpr float lastLoopMargin = 0.001f;

} // namespace

void LoopSample::parseWav(Bytes bytes) noexcept {
    recording = SampleData::fromWavAsOneChannel(bytes);
    position = 0;
}

float LoopSample::next(float sampleRateHz, float pitch) noexcept {
    const int frames = recording.frames;
    if (!(position >= 0 && position < frames))
        return 0;

    const auto index = static_cast<int>(position);
    const auto fraction = static_cast<float>(position - index);
    const float before = recording.wavValue(static_cast<std::size_t>(index));
    const float after = recording.wavValue(index + 1 < frames ? static_cast<std::size_t>(index + 1) : 0);

    position += pitch * recordingRateHz / sampleRateHz;
    if (position >= frames)
        position = std::fmod(position, frames);
    return before + (after - before) * fraction;
}

float LoopPlayer::TrackingPower::operator()(float base, float exponent) noexcept {
    // Within this ratio of a known power, the binomial series up to its cubic term is as exact as a float.
    constexpr float reach = 1.0f / 32;

    const float x = (base - knownBase) / knownBase;
    if (exponent == knownExponent && std::abs(x) < reach) {
        const float series = 1 + exponent * x * (1 + (exponent - 1) * 0.5f * x * (1 + (exponent - 2) * (1.0f / 3) * x));
        return knownPower * series;
    }
    knownBase = base;
    knownExponent = exponent;
    return knownPower = std::pow(base, exponent);
}

void LoopPlayer::prepare(float sampleRateHz) noexcept {
    sampleRate = sampleRateHz;
    fadeInStep = 1 / (sampleRate * fadeInTime);
    fadeOutStep = 1 / (sampleRate * fadeOutTime);
}

void LoopPlayer::setLoops(std::span<LoopSample> slowToFast) noexcept {
    loops = slowToFast;
    maxPosition = static_cast<float>(loops.size()) - 1 - lastLoopMargin;
}

/// False once the brush has faded out.
bool LoopPlayer::advanceFade() noexcept {
    const float next = gate ? fade + fadeInStep : fade - fadeOutStep;
    fade = std::clamp(next, 0.0f, 1.0f);
    return next >= 0;
}

float LoopPlayer::render(float modulation, float gain, float curve, float pitch) noexcept {
    if (!advanceFade() || loops.size() < 2)
        return 0;

    const float speed = modulation > 0 ? std::min(modulation, 1.0f) : 0.0f;
    const float place = speed * maxPosition;
    const int index = std::min(static_cast<int>(place), static_cast<int>(loops.size()) - 2);
    const float slower = loops[static_cast<std::size_t>(index)].next(sampleRate, pitch);
    const float faster = loops[static_cast<std::size_t>(index) + 1].next(sampleRate, pitch);
    if (speed == 0)
        return 0;

    const float blend = slower + (faster - slower) * (place - static_cast<float>(index));
    return power(speed, curve) * gain * blend * fade;
}

} // namespace vispel
