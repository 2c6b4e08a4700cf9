#include "content/sound/instruments/Studio.h"

#include "content/sound/instruments/Convolution.h"
#include "content/sound/instruments/Resonator.h"

#include <algorithm>

namespace vispel::content {
namespace {

constexpr float loudnessWindowSeconds = 0.15f;
constexpr float inaudibleDb = -72;

// A one-shot lasts as long as its sound, and its last third is faded out. Where that fade starts, the sound must
// already lie this far below its loudest, or the fade is heard as a gate closing on a ringing cymbal.
constexpr std::size_t fadedParts = 3;
constexpr float quietEnoughToFadeDb = -48;
constexpr float levelWindowSeconds = 0.01f;
/// Only a guard against a recipe that never dies away.
constexpr float longestOneShotSeconds = 12;

Signal boothResponse(float levelDb) {
    constexpr float firstReflectionSeconds = 0.006f, lastReflectionSeconds = 0.6f;
    const Body air{.overtones = {.band = {110, 5000, 14000}, .spacingHz = 3, .ringSeconds = 0.4f, .ringSlope = 0.1f}};
    Random random("booth");
    const Resonator booth(air, random);
    Signal reflections = booth.blend(booth.respondTo({.position = 0.5f}));
    reflections.resize(framesIn(lastReflectionSeconds));
    reflections.insert(reflections.begin(), framesIn(firstReflectionSeconds), 0.0f);

    Signal response{1};
    addAtLevel(response, reflections, levelDb);
    return response;
}

void setLoudness(Signal& sound, std::size_t frames, float loudnessDb) {
    Signal heard = sound;
    heard.resize(frames);
    const float loudness = magnitudeOf(weightedForLoudness(std::move(heard))) / std::sqrt(static_cast<float>(frames));
    scale(sound, gainOf(loudnessDb) / loudness);
}

/// Rounds off the rare highest peaks, as tape would, so that the sweeps can be as loud as the engine needs them.
void limit(Signal& sound) {
    constexpr float knee = 0.6f, ceiling = 0.95f;
    for (float& sample : sound)
        if (const float excess = std::abs(sample) - knee; excess > 0)
            sample = std::copysign(knee + (ceiling - knee) * std::tanh(excess / (ceiling - knee)), sample);
}

/// Where the sound, measured over short windows a millisecond apart, has fallen for good by `dropDb` below its
/// loudest window.
std::size_t quietFrom(const Signal& sound, float dropDb) {
    const std::size_t window = framesIn(levelWindowSeconds), step = framesIn(0.001f);
    std::vector<double> energyBefore{0};
    for (const float sample : sound)
        energyBefore.push_back(energyBefore.back() + double{sample} * sample);
    std::vector<double> energies;
    for (std::size_t start = 0; start + window <= sound.size(); start += step)
        energies.push_back(energyBefore[start + window] - energyBefore[start]);
    if (energies.empty())
        return sound.size();
    const double threshold = *std::max_element(energies.begin(), energies.end()) * std::pow(10.0, dropDb / 10);
    const auto loud =
        std::find_if(energies.rbegin(), energies.rend(), [=](double energy) { return energy > threshold; });
    return std::min(sound.size(), static_cast<std::size_t>(energies.rend() - loud - 1) * step + window);
}

void trim(Signal& sound) {
    const auto audible = [floor = gainOf(inaudibleDb)](float sample) { return std::abs(sample) > floor; };
    const auto audibleEnd =
        static_cast<std::size_t>(std::find_if(sound.rbegin(), sound.rend(), audible).base() - sound.begin());
    const std::size_t fadable = quietFrom(sound, quietEnoughToFadeDb) * fadedParts / (fadedParts - 1);
    sound.resize(std::min({std::max(audibleEnd, fadable), sound.size(), framesIn(longestOneShotSeconds)}));
    fadeOut(sound, sound.size() / fadedParts);
    sound.front() = 0;
}

} // namespace

Studio::Studio(const Microphone& microphoneToUse)
    : microphone(microphoneToUse), booth(boothResponse(microphone.boothDb)) {}

Signal Studio::recordOneShot(const Signal& sound, float loudnessDb) const {
    Signal sample = throughMicrophone(convolved(sound, booth));
    setLoudness(sample, framesIn(loudnessWindowSeconds), loudnessDb);
    limit(sample);
    trim(sample);
    return sample;
}

Signal Studio::recordLoop(const Signal& sound, std::size_t frames, float loudnessDb) const {
    // The microphone hears the loop twice, so that its filters enter the second turn as they will leave it.
    const Signal turn = wrapped(convolved(sound, booth), frames);
    Signal loop = turn;
    loop.insert(loop.end(), turn.begin(), turn.end());
    loop = throughMicrophone(std::move(loop));
    loop.erase(loop.begin(), loop.begin() + std::ssize(turn));
    setLoudness(loop, frames, loudnessDb);
    limit(loop);
    return loop;
}

Signal Studio::throughMicrophone(Signal sound) const {
    if (microphone.drive > 0) {
        const float gain = microphone.drive / peakOf(sound);
        for (float& sample : sound)
            sample = std::tanh(gain * sample);
    }
    return filtered(std::move(sound), microphone.band);
}

} // namespace vispel::content
