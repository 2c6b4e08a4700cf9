#pragma once

#include "engine/storage/ArchiveTable.h"

namespace vispel {

/// Holds a whole archive in memory and hands out its entries without copying them. Takes no lock.
class QSUnarchiver {
public:
    /// Where the archive's bytes come from.
    class FileDataProvider {
    public:
        virtual ~FileDataProvider() = default;
        /// All the bytes that `name` stands for, or nothing if they are not to be had.
        [[nodiscard]] virtual std::optional<juce::MemoryBlock> getData(const juce::String& name) = 0;
    };

    explicit QSUnarchiver(FileDataProvider& source) noexcept : provider(source) {}
    ~QSUnarchiver();

    /// Replaces the archive held with the one that the provider has under `name`. After a failure none is held.
    bool open(const juce::String& name);
    /// The same, for an archive that is in memory already.
    bool adopt(juce::MemoryBlock archive);
    void close();

    /// The length in bytes of the archive held.
    [[nodiscard]] std::size_t getSize() const noexcept { return bytes.getSize(); }
    /// The entry's bytes, valid until the archive is closed or replaced. Names are compared byte for byte.
    [[nodiscard]] std::optional<Bytes> getEntry(const juce::String& name) const;

private:
    FileDataProvider& provider;
    juce::MemoryBlock bytes;
    ArchiveTable table;

    JUCE_DECLARE_NON_COPYABLE(QSUnarchiver)
};

} // namespace vispel
