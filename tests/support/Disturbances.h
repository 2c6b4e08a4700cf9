/*
 * Works on one processor from three RepeatingThreads: one edits patterns, one changes mixer
 * settings, parameters and the instrument, and one saves and reloads state. The threads start as
 * the object is built and are joined as it is destroyed, so the target must outlive it.
 */
#pragma once

#include "engine/RivlonAudioProcessor.h"
#include "tests/support/RepeatingThread.h"
#include "tests/support/StateBytes.h"

namespace vispel::test {

/// Does to a processor, from three threads at once, all that a window and a host may do while it plays.
class Disturbances {
public:
    explicit Disturbances(RivlonAudioProcessor& target) : processor(target) {}

    /// Whether each thread has had that many turns.
    [[nodiscard]] bool haveRun(int turns) const {
        return std::min({patterns.turnsTaken(), mixer.turnsTaken(), states.turnsTaken()}) >= turns;
    }

private:
    void editPatterns(int turn) {
        auto& sequencer = processor.engine.sequencer;
        const int slot = sequencer.getPatternSlot();
        auto& list = sequencer.strokeLists[slot].getList(static_cast<EventKind>(turn % 3));
        const float beat = static_cast<float>(turn % 8) / 4;
        // Only events added on even turns are removed again, so the list sees insertions and
        // removals and still grows.
        if (const auto added = list.addEvent(beat, 0.5f, 0.2f); added && turn % 2 == 0)
            list.removeEvent(added->id);
        sequencer.envelopes[slot].addPoint(beat, beat / 2, 0.5f, 0.5f);
        sequencer.strokeLists[slot].setLength(1 + turn % 5);
        // Each number is asked for sixteen turns running: turns 0 to 15 give 0, turn 16 gives 1.
        sequencer.requestPatternSlot(turn / 16);
        sequencer.requestStart();
        processor.engine.setViewSettings(juce::MemoryBlock(28, true));
    }

    void changeMixer(int turn) {
        processor.setRoomIndex(turn % RoomStage::roomCount);
        processor.loadReverbCharacter(turn % ReverbCharacter::count);
        processor.setRoomOff(turn % 5 == 0);
        processor.setReverbOff(turn % 7 == 0);
        processor.getParameters()[turn % parameter::count]->setValueNotifyingHost(static_cast<float>(turn % 7) / 10);
        processor.selectInstrument(turn / 4 % 2);
        processor.outputPeakLeft = processor.engine.brushPeak = 0;
    }

    void loadAndSaveStates() {
        juce::MemoryBlock saved;
        processor.getStateInformation(saved);
        StateBytes().loadInto(processor);
        // Puts back what was saved before the fixture state went in.
        processor.readState(asBytes(saved), true);
    }

    RivlonAudioProcessor& processor;
    // The threads stay below `processor`: members are built in this order, and a thread may use
    // the reference at once.
    RepeatingThread patterns{[this](int turn) { editPatterns(turn); }};
    RepeatingThread mixer{[this](int turn) { changeMixer(turn); }};
    RepeatingThread states{[this](int) { loadAndSaveStates(); }};
};

} // namespace vispel::test
