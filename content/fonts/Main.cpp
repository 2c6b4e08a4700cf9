// vispel_align_fonts <output folder> <font>...
// JUCE sizes text by a font's ascent and descent, of which a TrueType file has one pair for Windows and one for all
// other systems. Overpass's differ, and its text would come out a fifth smaller on Windows, and lower in its box.
// This writes copies in which the pair for Windows is the other pair.

#include "content/packing/OutputFile.h"
#include "engine/storage/ByteReader.h"

#include <iostream>
#include <stdexcept>

namespace vispel::content {
namespace {

/// A font's bytes, whose fields are big-endian. Throws `std::out_of_range` for a field that is not there.
class TrueTypeFile {
public:
    explicit TrueTypeFile(const juce::MemoryBlock& data) : bytes(data.begin(), data.end()) {}

    [[nodiscard]] juce::MemoryBlock toBlock() const { return {bytes.data(), bytes.size()}; }

    [[nodiscard]] std::uint32_t read(std::size_t at, std::size_t width) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = value << 8 | bytes.at(at + i);
        return value;
    }

    void write(std::size_t at, std::size_t width, std::uint32_t value) {
        for (std::size_t i = width; i-- > 0; value >>= 8)
            bytes.at(at + i) = static_cast<std::uint8_t>(value);
    }

    [[nodiscard]] std::size_t findTable(const char (&tag)[5]) const { return read(findRecord(tag) + 8, 4); }

    /// Call after changing a table.
    void updateChecksums(const char (&tag)[5]) {
        const std::size_t record = findRecord(tag);
        write(record + 4, 4, sumOfWords(findTable(tag), read(record + 12, 4)));

        constexpr std::uint32_t sumOfAWholeFont = 0xB1B0AFBA;
        const std::size_t adjustment = findTable("head") + 8;
        write(adjustment, 4, 0);
        write(adjustment, 4, sumOfAWholeFont - sumOfWords(0, bytes.size()));
    }

private:
    /// The table's entry in the directory: its tag, checksum, offset and length.
    [[nodiscard]] std::size_t findRecord(const char (&tag)[5]) const {
        constexpr std::size_t directoryAt = 12, recordBytes = 16;
        std::size_t record = directoryAt;
        while (read(record, 4) != fourCharacterCode(tag))
            record += recordBytes;
        return record;
    }

    [[nodiscard]] std::uint32_t sumOfWords(std::size_t start, std::size_t length) const {
        std::uint32_t sum = 0;
        for (std::size_t at = start; at < start + length; at += 4)
            sum += read(at, 4);
        return sum;
    }

    std::vector<std::uint8_t> bytes;
};

void alignFont(const juce::File& source, const juce::File& folder) {
    constexpr std::size_t ascenderAt = 4, descenderAt = 6, windowsAscentAt = 74, windowsDescentAt = 76;
    juce::MemoryBlock data;
    if (!source.loadFileAsData(data))
        throw std::runtime_error("Cannot read " + source.getFullPathName().toStdString());

    TrueTypeFile font(data);
    const std::size_t common = font.findTable("hhea"), windows = font.findTable("OS/2");
    font.write(windows + windowsAscentAt, 2, font.read(common + ascenderAt, 2));
    font.write(windows + windowsDescentAt, 2, 0 - font.read(common + descenderAt, 2)); // Windows counts it downwards.
    font.updateChecksums("OS/2");
    writeOutputFile(folder.getChildFile(source.getFileName()), font.toBlock());
}

} // namespace
} // namespace vispel::content

int main(int argc, char* argv[]) {
    const juce::ArgumentList arguments(argc, argv);
    try {
        for (int i = 1; i < arguments.size(); ++i)
            vispel::content::alignFont(arguments[i].resolveAsFile(), arguments[0].resolveAsFile());
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
