#include "widgets/kit/AssetLoading.h"

#include "engine/storage/AssetArchive.h"

#include <png.h>

namespace vispel {
namespace {

/// Several times our largest picture: a file must not be able to ask for gigabytes.
constexpr png_uint_32 longestImageSide = 8192;

void premultiply(const juce::Image::BitmapData& bitmap) {
    for (int y = 0; y < bitmap.height; ++y)
        for (auto& pixel : std::span{reinterpret_cast<juce::PixelARGB*>(bitmap.getLinePointer(y)),
                                     static_cast<std::size_t>(bitmap.width)})
            pixel.premultiply();
}

/// A font file is made of big-endian words.
std::optional<std::uint32_t> readFontWord(ByteReader& reader) {
    const auto word = reader.read<std::uint32_t>();
    return word ? std::optional{juce::ByteOrder::swap(*word)} : std::nullopt;
}

std::uint32_t checksumOf(Bytes table) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); ++i)
        sum += std::uint32_t{table[i]} << (24 - 8 * (i % 4));
    return sum;
}

/// Reads the next record of the font's table directory, and checks the table that it names.
bool nextTableIsIntact(ByteReader& directory, Bytes font) {
    const auto tag = readFontWord(directory), checksum = readFontWord(directory);
    const auto offset = readFontWord(directory), length = readFontWord(directory);
    if (!tag || !checksum || !offset || !length)
        return false;
    ByteReader contents(font);
    contents.skip(*offset);
    const auto table = contents.readBytes(*length);
    // The header table is changed once more after its checksum has been taken.
    return table && (*tag == fourCharacterCode("head") || checksumOf(*table) == *checksum);
}

bool isIntactFont(Bytes font) {
    constexpr std::size_t versionSize = 4, searchHintsSize = 6;
    ByteReader directory(font);
    directory.skip(versionSize);
    const int tableCount = juce::ByteOrder::swap(directory.read<std::uint16_t>().value_or(0));
    directory.skip(searchHintsSize);
    for (int i = 0; i < tableCount; ++i)
        if (!nextTableIsIntact(directory, font))
            return false;
    return tableCount > 0;
}

} // namespace

// JUCE's own decoder cannot recover from an error in the system's libpng, and takes the host down with it.
juce::Image decodeImage(Bytes png) {
    png_image decoder{};
    decoder.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> freedAtEnd(&decoder, png_image_free);
    if (!png_image_begin_read_from_memory(&decoder, png.data(), png.size()) ||
        std::max(decoder.width, decoder.height) > longestImageSide)
        return {};

    juce::Image image(juce::Image::ARGB, static_cast<int>(decoder.width), static_cast<int>(decoder.height), true);
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::readWrite);
    decoder.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&decoder, nullptr, bitmap.data, bitmap.lineStride, nullptr))
        return {};
    premultiply(bitmap);
    return image;
}

juce::Font decodeFont(Bytes font) {
    if (!isIntactFont(font))
        return {};
    const auto typeface = juce::Typeface::createSystemTypefaceFor(font.data(), font.size());
    return typeface != nullptr && typeface->getName().isNotEmpty() ? juce::Font(typeface) : juce::Font();
}

juce::Image loadImageFromArchive(AssetArchive& archive, const char* name) {
    juce::Image image = decodeImage(archive.getData(name));
    archive.release(name);
    return image;
}

juce::Font loadFontFromArchive(AssetArchive& archive, const char* name) {
    return decodeFont(archive.getData(name));
}

} // namespace vispel
