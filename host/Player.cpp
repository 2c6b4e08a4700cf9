#include "host/Player.h"

namespace vispel::host {

juce::Optional<juce::AudioPlayHead::PositionInfo> Transport::getPosition() const {
    PositionInfo position;
    position.setBpm(tempoBpm);
    position.setPpqPosition(positionBeats);
    position.setIsPlaying(playing);
    position.setTimeInSamples(0); // JUCE's VST hosting insists on one; the beat position is what counts here.
    return position;
}

Player::Player(juce::AudioProcessor& processorToPlay, double initialSampleRateHz, int initialBlockSize)
    : processor(processorToPlay) {
    processor.setPlayHead(&transport);
    prepare(initialSampleRateHz, initialBlockSize);
}

Player::~Player() {
    processor.releaseResources();
    processor.setPlayHead(nullptr);
}

void Player::prepare(double newSampleRateHz, int newBlockSize) {
    sampleRateHz = newSampleRateHz;
    blockSize = newBlockSize;
    // In this order: JUCE's VST3 hosting tells the plug-in nothing if the details already agree.
    processor.prepareToPlay(sampleRateHz, blockSize);
    processor.setRateAndBufferSizeDetails(sampleRateHz, blockSize);
}

juce::AudioBuffer<float> Player::play(int numSamples, const juce::MidiBuffer& midi) {
    juce::AudioBuffer<float> output(2, numSamples);
    output.clear();
    juce::MidiBuffer blockMidi;
    for (int start = 0; start < numSamples; start += blockSize) {
        const int length = std::min(blockSize, numSamples - start);
        juce::AudioBuffer<float> block(output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        blockMidi.clear();
        blockMidi.addEvents(midi, start, length, -start);
        playBlock(block, blockMidi);
    }
    return output;
}

void Player::playBlock(juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) {
    {
        // The format wrappers do the same, and suspending a processor relies on it.
        const juce::ScopedLock lock(processor.getCallbackLock());
        if (processor.isSuspended())
            block.clear();
        else
            processor.processBlock(block, midi);
    }
    if (transport.playing)
        transport.positionBeats += block.getNumSamples() / samplesPerBeat();
}

} // namespace vispel::host
