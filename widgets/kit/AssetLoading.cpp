#include "widgets/kit/AssetLoading.h"

#include "engine/storage/AssetArchive.h"

#include <juce_events/juce_events.h>

#include <png.h>

#if JUCE_LINUX || JUCE_BSD
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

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

/// The format fixes the sum of all the big-endian words in a font file.
bool isIntactFont(Bytes font) {
    constexpr std::uint32_t sumOfEveryFont = 0xB1B0AFBA;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < font.size(); ++i)
        sum += std::uint32_t{font[i]} << (24 - 8 * (i % 4));
    return sum == sumOfEveryFont;
}

/// JUCE's typeface here takes the first character map of whatever FreeType opened, without asking whether it opened
/// anything, or found a map. A consistent checksum says nothing of that.
bool isReadableFont([[maybe_unused]] Bytes font) {
#if JUCE_LINUX || JUCE_BSD
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    const bool readable = FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &face) == 0 &&
                          face->num_charmaps > 0;
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return readable;
#else
    return true;
#endif
}

/// A window asks for each of its few fonts many times, and every new typeface would copy the whole file.
class FontCache final : public juce::DeletedAtShutdown {
public:
    ~FontCache() override { clearSingletonInstance(); }

    juce::Font get(Bytes file) {
        for (const Entry& entry : entries)
            if (entry.file.matches(file.data(), file.size()))
                return entry.font;
        if (!isIntactFont(file) || !isReadableFont(file)) // JUCE crashes on a font that FreeType refuses.
            return {};
        entries.push_back(
            {{file.data(), file.size()}, juce::Typeface::createSystemTypefaceFor(file.data(), file.size())});
        return entries.back().font;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(FontCache)

private:
    struct Entry {
        juce::MemoryBlock file;
        juce::Font font;
    };

    std::vector<Entry> entries;
};

JUCE_IMPLEMENT_SINGLETON(FontCache)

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
    return FontCache::getInstance()->get(font);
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
