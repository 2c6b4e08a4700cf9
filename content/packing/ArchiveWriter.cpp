/*
 * Collects named entries in memory and lays them out as one archive. `add` refuses names that
 * would break the table, so `toBytes` can write without checks: a header, the names, the offsets,
 * the sizes and then the data, each in the order of `entries`. The same index thus finds an
 * entry's name, offset, size and data.
 */
#include "content/packing/ArchiveWriter.h"

#include "content/packing/OutputFile.h"
#include "engine/storage/ArchiveTable.h"
#include "engine/storage/ByteWriter.h"

#include <algorithm>
#include <stdexcept>

namespace vispel::content {

namespace {
Bytes asUtf8(const juce::String& text) {
    return asBytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

void ArchiveWriter::add(const juce::String& name, juce::MemoryBlock data) {
    // The length must stay below the field's size, so that at least one zero follows each name.
    if (asUtf8(name).size() >= ArchiveTable::nameFieldSize)
        throw std::invalid_argument("Entry name too long: " + name.toStdString());
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.name == name; }))
        throw std::invalid_argument("Entry name used twice: " + name.toStdString());
    entries.push_back({name, std::move(data)});
}

void ArchiveWriter::addText(const juce::String& name, const juce::String& text) {
    add(name, {text.toRawUTF8(), text.getNumBytesAsUTF8()});
}

juce::MemoryBlock ArchiveWriter::toBytes() const {
    juce::MemoryBlock archive;
    ByteWriter writer(archive);
    writer.write<std::uint32_t>(ArchiveTable::magic);
    writer.write<std::uint32_t>(static_cast<std::uint32_t>(entries.size()));
    writer.writeZeros(ArchiveTable::reservedSize);

    for (const auto& entry : entries) {
        writer.writeBytes(asUtf8(entry.name));
        writer.writeZeros(ArchiveTable::nameFieldSize - asUtf8(entry.name).size());
    }
    // Offsets count from the start of the archive, and the first entry lies right behind the
    // tables. After a header of H bytes, entries of 10, 20 and 5 bytes start at H, H + 10 and H +
    // 30.
    auto offset = ArchiveTable::headerSize(entries.size());
    for (const auto& entry : entries) {
        writer.write<std::uint32_t>(static_cast<std::uint32_t>(offset));
        offset += entry.data.getSize();
    }
    for (const auto& entry : entries)
        writer.write<std::uint32_t>(static_cast<std::uint32_t>(entry.data.getSize()));
    for (const auto& entry : entries)
        writer.writeBytes(asBytes(entry.data));
    return archive;
}

void ArchiveWriter::writeTo(const juce::File& file) const {
    writeOutputFile(file, toBytes());
}

} // namespace vispel::content
