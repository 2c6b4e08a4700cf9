/*
 * Turns the first bytes of an archive into a map from names to places, with all sizes checked
 * during parsing so that a lookup needs no more than the map.
 */
#include "engine/storage/ArchiveTable.h"

#include <algorithm>

namespace vispel {

std::optional<std::uint32_t> ArchiveTable::readEntryCount(Bytes preamble) noexcept {
    ByteReader reader(preamble);
    return reader.read<std::uint32_t>() == magic ? reader.read<std::uint32_t>() : std::nullopt;
}

std::optional<ArchiveTable> ArchiveTable::parse(Bytes header, std::uint64_t archiveSize) {
    const auto count = readEntryCount(header);
    if (!count || (*count > 0 && headerSize(*count) > header.size()))
        return std::nullopt;

    // Three readers walk the columns side by side. With two entries the names start at byte 32,
    // the offsets at 160 and the sizes at 168, and the table ends at 176.
    ByteReader names(header);
    names.skip(preambleSize + reservedSize);
    ByteReader offsets = names;
    offsets.skip(*count * nameFieldSize);
    ByteReader sizes = offsets;
    sizes.skip(*count * sizeof(std::uint32_t));

    ArchiveTable table;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const Bytes field = *names.readBytes(nameFieldSize);
        const Entry entry{*offsets.read<std::uint32_t>(), *sizes.read<std::uint32_t>()};
        // Added in 64 bits, since an offset of 0xFFFFFFF0 and a size of 0x20 would wrap to 0x10 in
        // 32.
        const bool liesInside = std::uint64_t{entry.offset} + entry.size <= archiveSize;
        const auto nameEnd = std::find(field.begin(), field.end(), 0);
        // `try_emplace` keeps the first of several equal names, even one that lies outside the
        // archive and so hides a later one. A name without its terminating zero is left out.
        if (nameEnd != field.end())
            table.entries.try_emplace({field.begin(), nameEnd}, liesInside ? std::optional{entry} : std::nullopt);
    }
    return table;
}

std::optional<ArchiveTable::Entry> ArchiveTable::find(std::string_view name) const {
    const auto found = entries.find(name);
    return found != entries.end() ? found->second : std::nullopt;
}

} // namespace vispel
