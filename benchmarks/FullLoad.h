#pragma once

#include "host/HostedPlugin.h"

namespace vispel::bench {

/// A state and a stream of notes that keep the instrument as busy as it gets. Switch a stage off to learn its share.
struct FullLoad {
    bool voices = true, brush = true, room = true, reverb = true;

    /// The instrument with the longest samples, one endless stroke, the longest room and the densest reverb.
    [[nodiscard]] juce::MemoryBlock makeState() const;
    /// The MIDI for the block that begins at `firstSample` of the song.
    [[nodiscard]] juce::MidiBuffer makeMidi(int firstSample, int numSamples) const;
};

/// Throws std::runtime_error unless all 32 voices and the brush sound in every block of the full load. Those cannot be
/// seen from outside, so it looks into a processor of its own, and then holds `builtPlugin` to the same loudness.
void verifyFullLoad(const host::HostedPlugin& builtPlugin);

} // namespace vispel::bench
