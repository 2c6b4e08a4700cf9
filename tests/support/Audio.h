#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <span>

namespace vispel::test {

using Audio = juce::AudioBuffer<float>;

struct MidiEvent {
    int sample;
    juce::MidiMessage message;
};

[[nodiscard]] inline MidiEvent press(int sample, int key, int velocity = 127) {
    return {sample, juce::MidiMessage::noteOn(1, key, static_cast<juce::uint8>(velocity))};
}

[[nodiscard]] inline MidiEvent release(int sample, int key) {
    return {sample, juce::MidiMessage::noteOff(1, key)};
}

[[nodiscard]] inline MidiEvent control(int sample, int controller, int value) {
    return {sample, juce::MidiMessage::controllerEvent(1, controller, value)};
}

[[nodiscard]] inline juce::MidiBuffer midiOf(std::initializer_list<MidiEvent> events) {
    juce::MidiBuffer midi;
    for (const auto& event : events)
        midi.addEvent(event.message, event.sample);
    return midi;
}

[[nodiscard]] inline std::span<const float> samplesOf(const Audio& audio, int channel = 0) {
    return {audio.getReadPointer(channel), static_cast<std::size_t>(audio.getNumSamples())};
}

/// The largest magnitude in any channel from `start` on; infinite if a sample is not finite.
[[nodiscard]] inline float peakOf(const Audio& audio, int start = 0) {
    float peak = 0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (const float sample : samplesOf(audio, channel).subspan(static_cast<std::size_t>(start)))
            peak = std::isfinite(sample) ? std::max(peak, std::abs(sample)) : std::numeric_limits<float>::infinity();
    return peak;
}

[[nodiscard]] inline float largestDifference(Audio difference, const Audio& other) {
    for (int channel = 0; channel < difference.getNumChannels(); ++channel)
        difference.addFrom(channel, 0, other, channel, 0, difference.getNumSamples(), -1);
    return peakOf(difference);
}

/// What the plug-in makes of one 16-bit sample played at `level` from `noteSample` on, with the effects off: the tone
/// stage delays it by three samples, and its last frame is only there to be interpolated towards.
[[nodiscard]] inline Audio dryNote(std::span<const std::int16_t> pcm, float level, int noteSample, int numSamples) {
    constexpr int toneStageDelay = 3;
    Audio audio(2, numSamples);
    audio.clear();
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int at = noteSample + toneStageDelay; const std::int16_t value : pcm.first(pcm.size() - 1))
            audio.setSample(channel, at++, level * value / 32767);
    return audio;
}

} // namespace vispel::test
