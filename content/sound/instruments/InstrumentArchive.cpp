#include "content/sound/instruments/InstrumentArchive.h"

#include "content/packing/PcmEncoding.h"

namespace vispel::content {
namespace {

struct KeySetLayout {
    const char* title;
    const char* path;
    std::optional<int> chokedKeySet{};
};

/// In the order of the engine's key-set numbers.
constexpr std::array<KeySetLayout, 6> layouts{{{"Brush On", "brush_on"},
                                               {"Brush Off", "brush_off"},
                                               {"1 Closed", "low_closed", 3},
                                               {"1 Open", "low_open"},
                                               {"2 Closed", "high_closed", 5},
                                               {"2 Open", "high_open"}}};

constexpr const char* loopPath = "brush";

/// The second variant is centred two ranges above velocity 0, and must reach down to it.
constexpr double velocityOverlap = 2.125;

/// About as fast as a hand stops a skin. Faster would click on the deep drums.
constexpr double chokeSeconds = 0.035;

/// Every key set is a group of its own. Group 0 is left to the key sets that the instrument does not fill.
int groupOf(int keySet) {
    return keySet + 1;
}

juce::var objectOf(std::initializer_list<juce::NamedValueSet::NamedValue> properties) {
    const juce::DynamicObject::Ptr object = new juce::DynamicObject;
    object->getProperties() = juce::NamedValueSet(properties);
    return object.get();
}

juce::var describe(const KeySetLayout& layout, int keySet) {
    juce::Array<juce::var> chokes;
    if (layout.chokedKeySet)
        chokes.add(objectOf(
            {{"group", groupOf(*layout.chokedKeySet)}, {"time", chokeSeconds}, {"amount", 1}, {"velocity", 0}}));
    return objectOf({{"title", layout.title},
                     {"path", layout.path},
                     {"midi_key", keySet},
                     {"overlap", velocityOverlap},
                     {"qspcm", true},
                     {"playmode", "random"},
                     {"group", groupOf(keySet)},
                     {"chokes", chokes}});
}

juce::String entryName(const juce::String& path, std::size_t index, const char* extension) {
    return path + "_" + juce::String(index + 1).paddedLeft('0', 2) + extension;
}

} // namespace

ArchiveWriter archiveOf(const InstrumentSamples& samples) {
    ArchiveWriter archive;
    for (std::size_t i = 0; i < samples.loops.size(); ++i)
        archive.add(entryName(loopPath, i, ".wav"), encodeWav(toPcm16(samples.loops[i])));

    juce::Array<juce::var> keySets;
    for (std::size_t keySet = 0; keySet < layouts.size(); ++keySet) {
        keySets.add(describe(layouts[keySet], static_cast<int>(keySet)));
        const std::vector<Signal>& variants = samples.keySets[keySet];
        for (std::size_t i = 0; i < variants.size(); ++i)
            archive.add(entryName(layouts[keySet].path, i, ".qpx"), encodePackedPcm(toPcm16(variants[i])));
    }
    archive.addText("instrument.json",
                    juce::JSON::toString(objectOf({{"rivlonloop", loopPath}, {"keysets", keySets}})));
    return archive;
}

} // namespace vispel::content
