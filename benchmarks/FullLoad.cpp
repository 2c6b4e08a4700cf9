/*
 * Builds the state and the notes that load the instrument, and checks on a processor of its own
 * that they do. The state carries the instrument, the sweep, the room and the reverb, while voices
 * and brush are switched off by withholding their notes. The check looks at that processor's
 * voices and brush after each measured block, then compares its level with the plug-in's under the
 * same state and notes.
 */
#include "benchmarks/FullLoad.h"

#include "benchmarks/Measuring.h"
#include "engine/RivlonAudioProcessor.h"
#include "host/Player.h"
#include "resources/EmbeddedResources.h"

namespace vispel::bench {
namespace {

constexpr int cymbalChains = 3, densestReverb = 0;

/// The open sounds, which are the long ones and choke nothing. Like all one-shots, they are packed.
constexpr std::array ringingKeys{MappedKey::baseKey + 1, MappedKey::baseKey + 3};
constexpr int slotKey = MappedKey::baseKey + keysPerOctave;
/// So close that each note finds every voice busy, and takes the oldest.
constexpr int samplesBetweenNotes = 500;

// Takes the bytes of a room's resource as the measure of its length.
int longestRoom() {
    const auto sizeOf = [](const LabelledResource& room) {
        return EmbeddedResources::getNamedResource(room.resource).size();
    };
    return static_cast<int>(std::ranges::max_element(RoomImpulseTable, {}, sizeOf) - RoomImpulseTable.begin());
}

void drawEndlessSweep(Sequencer& sequencer) {
    EventList& strokes = sequencer.strokeLists[0];
    strokes.load({});
    strokes.addEvent(0, 1, static_cast<float>(strokes.getLength()));

    Envelope::Form sweep{.points = {}, .length = defaultPatternBeats};
    // Both ends are included: 4 beats would give 9 points, the last at 0.8 like the first, so the
    // sweep wraps without a jump.
    for (int half = 0; half <= 2 * sweep.length; ++half)
        sweep.points.push_back({.x = static_cast<float>(half) / 2, .y = half % 2 == 0 ? 0.8f : 0.1f});
    sequencer.envelopes[0].load(sweep);
}

/// Plays the full load for some seconds, with a call after each block once it has built up, and gives its level.
template <typename Inspect>
double playAndMeasureDb(juce::AudioProcessor& processor, Inspect inspect) {
    constexpr int blockSize = 512, buildUpBlocks = 50, blockCount = 1000;
    host::Player player(processor, sampleRateHz, blockSize);
    player.transport.playing = true;
    double power = 0;
    // Counting from -50 puts the first block at song sample 0, where the brush gets its only note.
    // The 25600 samples before measuring hold 52 notes, enough for 32 voices at one each.
    for (int block = -buildUpBlocks; block < blockCount; ++block) {
        const auto audio = player.play(blockSize, FullLoad{}.makeMidi((block + buildUpBlocks) * blockSize, blockSize));
        if (block < 0)
            continue;
        inspect();
        power += juce::square(audio.getRMSLevel(0, 0, blockSize));
    }
    return 10 * std::log10(power / blockCount);
}

void require(bool holds, const char* complaint) {
    if (!holds)
        throw std::runtime_error(std::string("The load is not full: ") + complaint);
}

} // namespace

juce::MemoryBlock FullLoad::makeState() const {
    RivlonAudioProcessor processor;
    processor.selectInstrument(cymbalChains);
    drawEndlessSweep(processor.engine.sequencer);
    processor.setRoomIndex(longestRoom());
    processor.loadReverbCharacter(densestReverb);
    processor.setRoomOff(!room);
    processor.setReverbOff(!reverb);

    juce::MemoryBlock state;
    processor.getStateInformation(state);
    return state;
}

juce::MidiBuffer FullLoad::makeMidi(int firstSample, int numSamples) const {
    juce::MidiBuffer midi;
    if (brush && firstSample == 0)
        midi.addEvent(juce::MidiMessage::noteOn(1, slotKey, 1.0f), 0);
    // Goes by the sample of the song, so block borders do not move a note. In a block of 512 from
    // sample 512, offset 488 is sample 1000: note 2, on the first ringing key at velocity 64 + 14
    // = 78.
    for (int offset = 0; voices && offset < numSamples; ++offset)
        if (const auto [note, rest] = std::div(firstSample + offset, samplesBetweenNotes); rest == 0) {
            const int key = ringingKeys[static_cast<std::size_t>(note) % ringingKeys.size()];
            midi.addEvent(juce::MidiMessage::noteOn(1, key, static_cast<juce::uint8>(64 + note * 7 % 64)), offset);
        }
    return midi;
}

void verifyFullLoad(const host::HostedPlugin& builtPlugin) {
    const auto state = FullLoad{}.makeState();
    RivlonAudioProcessor twin;
    twin.readState(asBytes(state), false);
    const double twinDb = playAndMeasureDb(twin, [&engine = twin.engine] {
        require(engine.sampler.countActiveVoices() == QSSampler::voiceCount, "a voice is idle");
        // Reading the peak also clears it, so each block must have a sound of its own to pass.
        require(engine.brushPeak.exchange(0) > 0, "the brush is silent");
    });

    builtPlugin.setChunk(state);
    constexpr double toleranceDb = 1; // The two pick their variants at random.
    // Silence is minus infinity in dB, and neither that nor the NaN from two such levels passes
    // the comparison.
    require(std::abs(playAndMeasureDb(*builtPlugin, [] {}) - twinDb) < toleranceDb, "the plug-in has another level");
}

} // namespace vispel::bench
