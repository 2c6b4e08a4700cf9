#pragma once

#include <juce_core/juce_core.h>

namespace vispel::content {

/// Creates or replaces a file, and the folders above it. An interrupted build leaves no half-written file.
/// Throws `std::runtime_error` on failure.
void writeOutputFile(const juce::File& file, const juce::MemoryBlock& data);

/// The same for a preset or a sequence: the item header, then the payload.
void writeItemFile(const juce::File& file, juce::MemoryBlock payload);

} // namespace vispel::content
