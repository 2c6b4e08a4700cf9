#pragma once

#include "engine/storage/ByteReader.h"

#include <map>
#include <string>
#include <string_view>

namespace vispel {

/// The table of contents at the start of a ".qsa" archive. With N entries it reads:
///
///     magic, N, 24 reserved bytes, N names of 64 bytes, N offsets, N sizes
class ArchiveTable {
public:
    static constexpr std::uint32_t magic = fourCharacterCode("qsar");
    static constexpr std::size_t preambleSize = 8; ///< The magic and N.
    static constexpr std::size_t reservedSize = 24;
    static constexpr std::size_t nameFieldSize = 64; ///< With the terminating zero.

    /// Where an entry's bytes are, counted from the start of the archive.
    struct Entry {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };

    [[nodiscard]] static constexpr std::uint64_t headerSize(std::uint64_t entryCount) noexcept {
        return preambleSize + reservedSize + entryCount * (nameFieldSize + 2 * sizeof(std::uint32_t));
    }

    /// N, from the first `preambleSize` bytes of an archive; nothing if they are not an archive's.
    [[nodiscard]] static std::optional<std::uint32_t> readEntryCount(Bytes preamble) noexcept;

    /// Reads the table from the first bytes of an archive that is `archiveSize` bytes long in all.
    /// Gives nothing if the magic is wrong or the table is cut short.
    [[nodiscard]] static std::optional<ArchiveTable> parse(Bytes header, std::uint64_t archiveSize);

    /// The first entry of exactly this name. One whose bytes lie outside the archive counts as missing.
    [[nodiscard]] std::optional<Entry> find(std::string_view name) const;

private:
    std::map<std::string, std::optional<Entry>, std::less<>> entries;
};

} // namespace vispel
