/*
 * Drives one processor through short bursts of playing for the fuzzer and aborts when the output
 * is too loud or not finite. The constructor records the initial state and saves one preset, and
 * reset goes back to that state between inputs. The public play methods differ in keys, tempo and
 * transport, and all of them end in play, which checks the peak of the output.
 */
#include "tests/fuzz/FuzzedProcessor.h"

#include <cstdio>
#include <cstdlib>

namespace vispel::test {
namespace {

constexpr double sampleRateHz = 44100;
constexpr int blockSize = 128;

/// 40 dB above full scale. All 32 voices in phase, with every level up, stay below it.
constexpr float deafeningLevel = 100;

constexpr int firstKeySetKey = MappedKey::baseKey, firstSlotKey = MappedKey::baseKey + keysPerOctave;
constexpr int modWheel = 1;

} // namespace

void require(bool holds, const char* complaint) {
    if (holds)
        return;
    std::fprintf(stderr, "%s\n", complaint);
    std::abort();
}

FuzzedProcessor::FuzzedProcessor() : rig({}, sampleRateHz, blockSize), initialState(rig.state()) {
    auto& presets = rig.processor.presetLibrary;
    require(presets.saveItem(rig.state(true), "Preset", presets.firstUserCategory()), "Cannot save a preset");
}

// The single sample comes last, so that it runs with the restored state, the stop request and the
// default transport in place.
void FuzzedProcessor::reset() {
    rig.processor.readState(asBytes(initialState), false);
    rig.processor.presetLibrary.invalidateCurrentItem();
    rig.processor.engine.prepare(sampleRateHz);
    rig.sequencer.requestStop();
    rig.player.transport = {};
    play(1);
}

void FuzzedProcessor::playSlot(int slot) {
    // Samples are what the fuzzer pays for, so the song is fast enough to cross the longest pattern in a few blocks.
    constexpr double fastestTempoBpm = 10000;
    // A beat at this tempo lasts 44100 * 60 / 10000 = 264.6 samples, rounded up so that the
    // pattern is crossed in full, with one beat to spare.
    constexpr int beatSamples = 265;
    rig.player.transport.playing = true;
    playSlot(slot, fastestTempoBpm, (rig.sequencer.strokeLists[slot].getLength() + 1) * beatSamples);
    rig.player.transport.playing = false;
    playSlot(slot, 120, blockSize);
}

void FuzzedProcessor::playEverySlot() {
    rig.sequencer.requestStart();
    play(blockSize);
    for (int slot = 0; slot < Sequencer::numSlots; ++slot) {
        // The transport stands still for slots 0, 4, 8 and so on, and runs for the others.
        rig.player.transport.playing = slot % 4 != 0;
        playSlot(slot, 10000, blockSize);
    }
}

// The key goes down at sample 1 and up at the last one, so numSamples has to be at least 3 to keep
// the events in order.
void FuzzedProcessor::playSlot(int slot, double tempoBpm, int numSamples) {
    rig.player.transport.tempoBpm = tempoBpm;
    play(numSamples, midiOf({press(1, firstSlotKey + slot), control(2, modWheel, 100),
                             release(numSamples - 1, firstSlotKey + slot)}));
}

void FuzzedProcessor::playEveryKeySetAndTheBrush() {
    rig.sequencer.strokeLists[0].mode = rig.sequencer.envelopes[0].mode = WrapMode::midi;
    for (const int velocity : {1, 40, 90, 127}) {
        rig.set(parameter::pitch, static_cast<float>(velocity) / 127);
        auto midi = midiOf({press(0, firstSlotKey), control(0, modWheel, velocity)});
        // Keys start 7 samples apart, so the twelfth falls on sample 77, well inside the block of
        // 128.
        for (int key = 0; key < keysPerOctave; ++key)
            midi.addEvents(midiOf({press(7 * key, firstKeySetKey + key, velocity)}), 0, -1, 0);
        play(blockSize, midi);
    }
    play(2 * blockSize);
}

void FuzzedProcessor::play(int numSamples, const juce::MidiBuffer& midi) {
    // A peak that is NaN fails as well, since it compares as less than nothing.
    require(peakOf(rig.player.play(numSamples, midi)) < deafeningLevel, "The output is deafening, or not finite");
}

} // namespace vispel::test
