#pragma once

#include "engine/sequencer/Envelope.h"
#include "engine/sequencer/EventList.h"

namespace vispel::content {

/// What a sequence puts into a pattern slot.
struct FactorySequence {
    juce::String category, name;
    EventList::Form events;
    Envelope::Form envelope;
};

/// Reads the drum notation that Sequences.txt explains and is written in.
/// Throws `std::runtime_error` at the first mistake, with the number of its line.
[[nodiscard]] std::vector<FactorySequence> readSequenceNotation(const juce::String& text);

} // namespace vispel::content
