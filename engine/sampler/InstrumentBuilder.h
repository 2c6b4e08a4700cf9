#pragma once

#include "engine/sampler/InstrumentDescription.h"
#include "engine/sampler/LoopPlayer.h"
#include "engine/sampler/QSSampler.h"
#include "engine/storage/QSUnarchiver.h"

namespace vispel {

/// Loads an instrument archive into a sampler and a loop player. Both play from the archive's bytes, which are held
/// here, so they must not be played once the builder is gone. May only be called while no block is running.
class InstrumentBuilder final : public QSUnarchiver::FileDataProvider {
public:
    InstrumentBuilder(QSSampler& samplerToFill, LoopPlayer& loopPlayerToFill) noexcept
        : sampler(samplerToFill), loopPlayer(loopPlayerToFill) {}

    /// Replaces the instrument with the one that the archive describes in its entry `name` + ".json", and returns
    /// its key sets. An archive that cannot be read leaves the instrument empty; a damaged entry is silent.
    std::vector<KeySetDescriptor> build(const juce::File& archive, const juce::String& name);
    /// The same, for an archive that is in memory already.
    std::vector<KeySetDescriptor> build(juce::MemoryBlock archive, const juce::String& name);

    /// Leaves the instrument empty, and frees the archive.
    void clear();

    /// Reads the whole file at an absolute path.
    [[nodiscard]] std::optional<juce::MemoryBlock> getData(const juce::String& path) override;

private:
    using Variants = std::vector<const SampleData*>;

    std::vector<KeySetDescriptor> buildFromOpenArchive(const juce::String& name);
    void buildLoops(const juce::String& baseName);
    void buildKeySet(const InstrumentDescription::KeySet& keySet);
    [[nodiscard]] Variants findVariants(const InstrumentDescription::KeySet& keySet);
    [[nodiscard]] const SampleData* findVariant(const juce::String& baseName, bool packed);
    [[nodiscard]] std::optional<Bytes> takeEntry(const juce::String& name);

    QSSampler& sampler;
    LoopPlayer& loopPlayer;
    QSUnarchiver unarchiver{*this};
    std::vector<LoopSample> loopSamples;
    std::map<juce::String, const SampleData*> samplesByEntry;

    // Key sets may name the same entries, and entries the same bytes, without end. These keep a load short.
    int variantsLeft = 0;
    std::uint64_t bytesLeft = 0;
};

} // namespace vispel
