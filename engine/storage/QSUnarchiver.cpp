#include "engine/storage/QSUnarchiver.h"

namespace vispel {

namespace {
constexpr std::size_t smallestArchiveSize = 25;
} // namespace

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
    bytes.reset();
}

std::optional<Bytes> QSUnarchiver::getEntry(const juce::String& name) const {
    const auto entry = table.find(name.toRawUTF8());
    return entry ? std::optional{asBytes(bytes).subspan(entry->offset, entry->size)} : std::nullopt;
}

} // namespace vispel
