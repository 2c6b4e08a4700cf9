#include "engine/storage/QSUnarchiver.h"

#if JUCE_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vispel {

namespace {
constexpr std::size_t smallestArchiveSize = 25;

/// Gives the whole pages inside `block` back to the system, before the block is freed. The C library on Linux keeps a
/// freed block of a few megabytes for later, and its pages stay with the process, so each instrument that had been
/// loaded would go on weighing on the host. Elsewhere the allocator hands such blocks back by itself.
void releasePages([[maybe_unused]] juce::MemoryBlock& block) noexcept {
#if JUCE_LINUX
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block.getData());
    const std::uintptr_t firstPage = (start + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t endPage = (start + block.getSize()) / pageSize * pageSize;
    // What the block held is no longer needed: the pages come back empty if the memory is used again.
    if (endPage > firstPage)
        madvise(reinterpret_cast<void*>(firstPage), endPage - firstPage, MADV_DONTNEED);
#endif
}
} // namespace

QSUnarchiver::~QSUnarchiver() {
    close();
}

bool QSUnarchiver::open(const juce::String& name) {
    close(); // First, so that two archives are never in memory at once.
    auto archive = provider.getData(name);
    return archive && adopt(std::move(*archive));
}

bool QSUnarchiver::adopt(juce::MemoryBlock archive) {
    close();
    auto parsed = ArchiveTable::parse(asBytes(archive), archive.getSize());
    if (!parsed || archive.getSize() < smallestArchiveSize)
        return false;
    bytes = std::move(archive);
    table = std::move(*parsed);
    return true;
}

void QSUnarchiver::close() {
    table = {};
    releasePages(bytes);
    bytes.reset();
}

std::optional<Bytes> QSUnarchiver::getEntry(const juce::String& name) const {
    const auto entry = table.find(name.toRawUTF8());
    return entry ? std::optional{asBytes(bytes).subspan(entry->offset, entry->size)} : std::nullopt;
}

} // namespace vispel
