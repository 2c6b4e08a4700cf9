#pragma once

#include <juce_core/juce_core.h>

// Each of these measures, and prints its figures beside their limits. Message thread.

namespace vispel::bench {

/// Memory, and the time to start and to change instrument. Must come before anything else has been loaded.
void reportInstanceCost(const juce::File& plugin);

/// The plug-in under full load, which may cost `ratioLimit` times what the yardstick does.
void reportBlockCost(const juce::File& plugin, const juce::File& yardstick, int blockSize, double ratioLimit);

/// The full load in blocks so short that their fixed cost is most of what they cost, as from a host that splits its
/// blocks at every automation point. It may cost `percentLimit` of a core.
void reportTinyBlockCost(const juce::File& plugin, int blockSize, double percentLimit);

/// The full load in the uneven blocks of a host that splits its periods, each pattern against blocks of 64, which it
/// may cost no more than a sample. The slowest period counts all of its blocks.
void reportUnevenBlockCost(const juce::File& plugin, const juce::File& yardstick);

/// Needs a display.
void reportWindowCost();

} // namespace vispel::bench
