#include "engine/storage/FileAccess.h"

#include <limits>

namespace vispel {

namespace {

bool writeNewFile(const juce::File& file, Bytes data) {
    {
        juce::FileOutputStream stream(file);
        if (stream.failedToOpen() || (!data.empty() && !stream.write(data.data(), data.size())))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    // The stream does not report that a full disk took only a part of its buffer.
    return file.getSize() == static_cast<juce::int64>(data.size());
}

} // namespace

std::optional<juce::MemoryBlock> readFileRange(juce::FileInputStream& stream, std::uint64_t offset,
                                               std::uint64_t size) {
    constexpr std::uint64_t largestRead = std::numeric_limits<int>::max();
    if (size > largestRead || offset + size > static_cast<std::uint64_t>(stream.getTotalLength()) ||
        !stream.setPosition(static_cast<juce::int64>(offset)))
        return std::nullopt;

    juce::MemoryBlock data(static_cast<std::size_t>(size));
    if (size > 0 && stream.read(data.getData(), static_cast<int>(size)) != static_cast<int>(size))
        return std::nullopt;
    return data;
}

std::optional<juce::MemoryBlock> readWholeFile(const juce::File& file) {
    const auto stream = file.existsAsFile() ? file.createInputStream() : nullptr;
    if (stream == nullptr)
        return std::nullopt;
    return readFileRange(*stream, 0, static_cast<std::uint64_t>(stream->getTotalLength()));
}

bool replaceFileAtomically(const juce::File& file, Bytes data) {
    if (file == juce::File() || file.isDirectory())
        return false;

    const juce::File temporary = file.getSiblingFile("." + juce::Uuid().toString() + ".tmp");
    // A move would delete the old file before it renames; a replacement renames over it in one step.
    if (writeNewFile(temporary, data) && temporary.replaceFileIn(file))
        return true;
    temporary.deleteFile();
    return false;
}

} // namespace vispel
