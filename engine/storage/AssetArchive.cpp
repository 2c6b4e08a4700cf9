/*
 * Opens an archive, reads its table once and then fetches entries on demand, keeping them in a map
 * whose nodes do not move, so that a view handed out outlasts later calls for other names.
 */
#include "engine/storage/AssetArchive.h"

#include "engine/storage/FileAccess.h"

namespace vispel {

AssetArchive::AssetArchive(const juce::File& file) : stream(file.existsAsFile() ? file.createInputStream() : nullptr) {
    if (stream != nullptr)
        table = readTable();
}

Bytes AssetArchive::getData(const juce::String& name) {
    if (const auto cached = cache.find(name); cached != cache.end())
        return asBytes(cached->second);

    // A table exists only if the stream opened, so `stream` is not null wherever an entry was
    // found.
    const auto entry = table ? table->find(name.toRawUTF8()) : std::nullopt;
    auto data = entry ? readFileRange(*stream, entry->offset, entry->size) : std::nullopt;
    // A failed read is not cached, so the next call tries again.
    return data ? asBytes(cache[name] = std::move(*data)) : Bytes{};
}

void AssetArchive::release(const juce::String& name) {
    cache.erase(name);
}

std::optional<ArchiveTable> AssetArchive::readTable() {
    const auto preamble = readFileRange(*stream, 0, ArchiveTable::preambleSize);
    const auto count = preamble ? ArchiveTable::readEntryCount(asBytes(*preamble)) : std::nullopt;
    // A huge N costs no memory, because `readFileRange` compares the size with the file's length
    // before it allocates.
    const auto header = count ? readFileRange(*stream, 0, ArchiveTable::headerSize(*count)) : std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(stream->getTotalLength());
    return header ? ArchiveTable::parse(asBytes(*header), fileSize) : std::nullopt;
}

} // namespace vispel
