#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vispel::host {

/// A song's tempo and position, as a plug-in sees them.
struct Transport final : juce::AudioPlayHead {
    double tempoBpm = 120;
    double positionBeats = 0;
    bool playing = false;

    [[nodiscard]] juce::Optional<PositionInfo> getPosition() const override;
};

/// Drives a processor as a DAW's audio thread does: block by block, with MIDI and a running transport.
class Player {
public:
    /// Prepares the processor, which must outlive the player.
    explicit Player(juce::AudioProcessor& processorToPlay, double sampleRateHz = 48000, int blockSize = 512);
    ~Player();

    /// Prepares again, with no release in between, as some hosts do.
    void prepare(double newSampleRateHz, int newBlockSize);

    /// Plays on for `numSamples`, in blocks of the prepared size. MIDI times count from the first of these samples.
    juce::AudioBuffer<float> play(int numSamples, const juce::MidiBuffer& midi = {});

    /// Plays one block of any length. Allocates nothing itself.
    void playBlock(juce::AudioBuffer<float>& block, juce::MidiBuffer& midi);

    [[nodiscard]] int samplesIn(double seconds) const { return juce::roundToInt(seconds * sampleRateHz); }
    [[nodiscard]] double samplesPerBeat() const { return sampleRateHz * 60 / transport.tempoBpm; }

    Transport transport;

private:
    juce::AudioProcessor& processor;
    double sampleRateHz = 0;
    int blockSize = 0;

    JUCE_DECLARE_NON_COPYABLE(Player)
};

} // namespace vispel::host
