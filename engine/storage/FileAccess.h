#pragma once

#include "engine/storage/ByteReader.h"

// Reading and writing that either succeeds completely or says that it did not. Any thread but the audio thread.

namespace vispel {

/// Exactly `size` bytes from `offset` on, or nothing.
[[nodiscard]] std::optional<juce::MemoryBlock> readFileRange(juce::FileInputStream& stream, std::uint64_t offset,
                                                             std::uint64_t size);

/// All of a file, or nothing if it is missing, is a folder or cannot be read to its end.
[[nodiscard]] std::optional<juce::MemoryBlock> readWholeFile(const juce::File& file);

/// Creates or replaces `file`, whose folder must exist. The data goes into a temporary file beside it, which takes
/// the name only once every byte is on the disk: after a failure, or a crash, the old file is still whole.
[[nodiscard]] bool replaceFileAtomically(const juce::File& file, Bytes data);

} // namespace vispel
