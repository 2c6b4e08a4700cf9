/*
 * Turns an instrument archive into registered samples and brush loops. Each build empties the old
 * instrument, opens the archive, parses its JSON entry, and then loads the loops followed by the
 * key sets. Loops and samples are fetched through takeEntry, which draws on a byte budget for the
 * whole load, and findVariant shares samples between key sets by entry name. Whatever is missing
 * or over budget is left out, and the load goes on.
 */
#include "engine/sampler/InstrumentBuilder.h"

#include "engine/storage/FileAccess.h"

#include <algorithm>

namespace vispel {

namespace {

constexpr int mostVariants = 1 << 16;
/// How many times over a load may look through the archive's bytes.
constexpr std::uint64_t mostPasses = 32;

/// "brush_01", "brush_02", and so on to "brush_10" and beyond.
juce::String numberedName(const juce::String& baseName, std::size_t number) {
    // Pads to two digits only: 9 gives "_09", 10 gives "_10" and 100 gives "_100".
    return baseName + (number < 10 ? "_0" : "_") + juce::String(number);
}

// Expects a share from 0 to 1 and cuts off the fraction, so only a full share gives the highest
// velocity.
int toVelocity(float share) {
    return static_cast<int>(share * QSSampler::highestVelocity);
}

} // namespace

std::vector<KeySetDescriptor> InstrumentBuilder::build(const juce::File& archive, const juce::String& name) {
    clear();
    return unarchiver.open(archive.getFullPathName()) ? buildFromOpenArchive(name) : std::vector<KeySetDescriptor>{};
}

std::vector<KeySetDescriptor> InstrumentBuilder::build(juce::MemoryBlock archive, const juce::String& name) {
    clear();
    return unarchiver.adopt(std::move(archive)) ? buildFromOpenArchive(name) : std::vector<KeySetDescriptor>{};
}

void InstrumentBuilder::clear() {
    // The players let go first, since they play from the loops and the archive's bytes that are
    // freed further down.
    sampler.clear();
    loopPlayer.setLoops({});
    loopSamples.clear();
    samplesByEntry.clear();
    unarchiver.close();
}

std::optional<juce::MemoryBlock> InstrumentBuilder::getData(const juce::String& path) {
    return juce::File::isAbsolutePath(path) ? readWholeFile(juce::File(path)) : std::nullopt;
}

std::vector<KeySetDescriptor> InstrumentBuilder::buildFromOpenArchive(const juce::String& name) {
    variantsLeft = mostVariants;
    // An archive of 1 MB may thus have 32 MB of entries taken from it, counting repeated bytes
    // each time.
    bytesLeft = mostPasses * unarchiver.getSize();

    // A missing entry is parsed as empty text, which describes no loops and no key sets.
    const auto description = InstrumentDescription::parse(unarchiver.getEntry(name + ".json").value_or(Bytes{}));
    if (description.loopName)
        buildLoops(*description.loopName);

    std::vector<KeySetDescriptor> descriptors;
    for (const auto& keySet : description.keySets) {
        // The number comes from the archive and selects a key set in the sampler, so one out of
        // range is dropped from the result too.
        if (!juce::isPositiveAndBelow(keySet.descriptor.keySet, QSSampler::keySetCount))
            continue;
        buildKeySet(keySet);
        descriptors.push_back(keySet.descriptor);
    }
    return descriptors;
}

void InstrumentBuilder::buildLoops(const juce::String& baseName) {
    // Counts from 1 and ends at the first gap: without number 3, number 4 is not looked for.
    while (const auto entry = takeEntry(numberedName(baseName, loopSamples.size() + 1) + ".wav"))
        loopSamples.emplace_back().parseWav(*entry);
    loopPlayer.setLoops(loopSamples);
}

void InstrumentBuilder::buildKeySet(const InstrumentDescription::KeySet& keySet) {
    const KeySetDescriptor& descriptor = keySet.descriptor;
    sampler.setDescriptor(descriptor);
    sampler.setPlayMode(descriptor.keySet, keySet.playMode);
    sampler.setKeySetGroupAndChokes(descriptor.keySet, descriptor.group, keySet.chokes);

    // The variants run from soft to hard, with their centres spread evenly up to the highest velocity.
    const Variants variants = findVariants(keySet);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const float spacing = 1 / static_cast<float>(variants.size());
        // With four variants and an overlap of 0.5, spacing is 0.25 and reach 0.125. The second is
        // centred on 0.5 and covers 0.375 to 0.625; the last is centred on 1 and is cut off there.
        const float centre = static_cast<float>(i + 1) * spacing, reach = spacing * descriptor.overlap;
        sampler.registerSample(*variants[i], descriptor.keySet, toVelocity(std::max(0.0f, centre - reach)),
                               toVelocity(std::min(1.0f, centre + reach)));
    }
}

InstrumentBuilder::Variants InstrumentBuilder::findVariants(const InstrumentDescription::KeySet& keySet) {
    const KeySetDescriptor& descriptor = keySet.descriptor;
    Variants variants;
    // An empty list still counts as a list and gives no variants. Names that are not found are
    // skipped here, whereas the numbered search stops at the first one.
    if (keySet.sampleNames) {
        for (const auto& name : *keySet.sampleNames)
            if (const auto* const sample = findVariant(name, descriptor.packed))
                variants.push_back(sample);
    } else {
        while (const auto* const sample =
                   findVariant(numberedName(descriptor.path, variants.size() + 1), descriptor.packed))
            variants.push_back(sample);
    }
    return variants;
}

const SampleData* InstrumentBuilder::findVariant(const juce::String& baseName, bool packed) {
    if (variantsLeft == 0)
        return nullptr;

    const juce::String name = baseName + (packed ? ".qpx" : ".wav");
    // The key includes the extension, so a packed and a WAV entry of the same base name stay
    // apart. A known sample costs no bytes, but does use up a variant.
    auto known = samplesByEntry.find(name);
    if (known == samplesByEntry.end()) {
        const auto entry = takeEntry(name);
        if (!entry)
            return nullptr;
        const SampleData& sample = packed ? sampler.addPackedSample(*entry) : sampler.addWavSample(*entry);
        known = samplesByEntry.emplace(name, &sample).first;
    }
    --variantsLeft;
    return known->second;
}

std::optional<Bytes> InstrumentBuilder::takeEntry(const juce::String& name) {
    const auto entry = unarchiver.getEntry(name);
    // Checking first keeps the unsigned budget from wrapping below zero. A refused entry costs
    // nothing, so a smaller one may still fit.
    if (!entry || entry->size() > bytesLeft)
        return std::nullopt;
    bytesLeft -= entry->size();
    return entry;
}

} // namespace vispel
