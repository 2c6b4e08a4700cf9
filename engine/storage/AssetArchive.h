#pragma once

#include "engine/storage/ArchiveTable.h"

#include <memory>

namespace vispel {

/// Reads the entries of an archive file one by one, as they are asked for. Message thread.
class AssetArchive {
public:
    /// A file that is missing or is no archive gives an archive without entries.
    explicit AssetArchive(const juce::File& file);

    /// The entry's bytes, or none if it is missing. They are read once, and stay valid until `release` of that
    /// name or the end of the archive.
    [[nodiscard]] Bytes getData(const juce::String& name);
    /// Frees the copy of an entry, if there is one.
    void release(const juce::String& name);

private:
    [[nodiscard]] std::optional<ArchiveTable> readTable();

    std::map<juce::String, juce::MemoryBlock> cache;
    std::unique_ptr<juce::FileInputStream> stream;
    std::optional<ArchiveTable> table;
};

} // namespace vispel
