#pragma once

#include <juce_core/juce_core.h>

namespace vispel {

/// How a key set picks among the variants for a velocity. Random never picks the same one twice in a row.
enum class PlayMode { roundRobin, random };

/// What a note of one key set does to the voices of a choke group.
struct ChokeEntry {
    int group = 0;
    float time = 0;     ///< Seconds that the fade takes.
    float amount = 0;   ///< The share of the full level that it takes away.
    float velocity = 0; ///< 0: every note takes the whole amount; 1: in proportion to its velocity.
};

/// A key set as its instrument describes it. Playback does not read this.
struct KeySetDescriptor {
    juce::String title;
    juce::String path; ///< The base name of its numbered samples.
    int keySet = 0;
    float overlap = 0; ///< How far each variant's velocity range reaches to either side, in ranges.
    bool packed = true;
    int group = 0;

    bool operator==(const KeySetDescriptor&) const = default;
};

} // namespace vispel
