#pragma once

#include "tests/fuzz/FuzzedProcessor.h"

namespace vispel::test {

/// One of the forms in which bytes reach the plug-in from outside.
struct InputKind {
    std::string_view name;
    /// Sound inputs for the fuzzer to start from.
    std::vector<juce::MemoryBlock> (*makeSeeds)(ProcessorRig& rig);
    /// Loads the input, checks that it survives being saved, and plays it.
    void (*exercise)(FuzzedProcessor& target, Bytes input);
};

extern const std::array<InputKind, 4> inputKinds;

} // namespace vispel::test
