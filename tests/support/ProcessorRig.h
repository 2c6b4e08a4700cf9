#pragma once

#include "engine/RivlonAudioProcessor.h"
#include "host/Player.h"
#include "tests/support/Audio.h"
#include "tests/support/FixtureInstrument.h"
#include "tests/support/TemporaryFolder.h"

namespace vispel::test {

/// A prepared processor with its room and reverb off, in a data folder of its own that holds `instrument` as
/// instruments 0 and 1. At 44.1 kHz, the samples play as they are. Link vispel_hosting and vispel_packing.
struct ProcessorRig {
    explicit ProcessorRig(const FixtureInstrument& fixture = {}, double sampleRateHz = 44100, int blockSize = 512)
        : instrument(fixture), processor(install()), player(processor, sampleRateHz, blockSize) {
        processor.setRoomOff(true);
        processor.setReverbOff(true);
    }

    /// Sets a parameter, and plays a moment in which its glide ends.
    void set(parameter::Index index, float value) {
        processor.getParameters()[index]->setValue(value);
        player.play(1);
    }

    [[nodiscard]] float get(int index) const { return processor.getParameters()[index]->getValue(); }

    [[nodiscard]] juce::MemoryBlock state(bool forPreset = false) const {
        juce::MemoryBlock block;
        processor.writeState(block, forPreset);
        return block;
    }

    const TemporaryFolder folder;
    const FixtureInstrument instrument;
    RivlonAudioProcessor processor;
    Sequencer& sequencer = processor.engine.sequencer;
    host::Player player;

private:
    const juce::File& install() {
        instrument.install(folder.get(), InstrumentArchiveTable[0].archive);
        instrument.install(folder.get(), InstrumentArchiveTable[1].archive);
        return folder.get();
    }
};

} // namespace vispel::test
