#pragma once

#include "engine/storage/ByteReader.h"

#include <vector>

namespace vispel::content {

/// Makes a ".qsa" archive. The entries keep the order in which they were added.
class ArchiveWriter {
public:
    /// Throws `std::invalid_argument` if the name is taken, or longer than the format's 63 bytes.
    void add(const juce::String& name, juce::MemoryBlock data);
    /// Adds the text as UTF-8.
    void addText(const juce::String& name, const juce::String& text);

    [[nodiscard]] juce::MemoryBlock toBytes() const;
    /// As `writeOutputFile` does.
    void writeTo(const juce::File& file) const;

private:
    struct Entry {
        juce::String name;
        juce::MemoryBlock data;
    };

    std::vector<Entry> entries;
};

} // namespace vispel::content
