#pragma once

#include "engine/sampler/KeySetDescriptor.h"
#include "engine/storage/ByteReader.h"

#include <vector>

namespace vispel {

/// What the JSON entry of an instrument archive says. Every number in it is finite and of a harmless size.
struct InstrumentDescription {
    struct KeySet {
        KeySetDescriptor descriptor;
        PlayMode playMode = PlayMode::random;
        std::vector<ChokeEntry> chokes;
        /// Entry names without their extension. Without this list, the samples are numbered after the path.
        std::optional<juce::StringArray> sampleNames;
    };

    /// Text that is not JSON, or is too large or too deeply nested to be a description, describes nothing.
    [[nodiscard]] static InstrumentDescription parse(Bytes json);

    /// The base name of the numbered brush loops.
    std::optional<juce::String> loopName;
    std::vector<KeySet> keySets;
};

} // namespace vispel
