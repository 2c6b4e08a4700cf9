#pragma once

#include "tests/support/ProcessorRig.h"

namespace vispel::test {

/// Aborts with `complaint` unless `holds`, which makes the fuzzer keep the input.
void require(bool holds, const char* complaint);

/// One processor for all inputs, since a new one costs as much as a hundred of them.
class FuzzedProcessor {
public:
    FuzzedProcessor();

    /// Takes back what earlier inputs have left, so that a finding can be repeated from its file alone.
    void reset();

    /// Each of these plays for a moment, and aborts if that is not finite or is deafening.
    void playSlot(int slot);
    void playEverySlot();
    void playEveryKeySetAndTheBrush();

    ProcessorRig rig;

private:
    void play(int numSamples, const juce::MidiBuffer& midi = {});
    void playSlot(int slot, double tempoBpm, int numSamples);

    juce::MemoryBlock initialState;
};

} // namespace vispel::test
