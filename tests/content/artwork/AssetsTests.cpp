/*
 * Opens the built asset archive and checks what the application will draw with. The pictures must
 * decode and have a visible pixel, the fonts must identify themselves as expected, and the two
 * Overpass fonts must come out at fixed measures. Each test gets a fixture, and so an archive
 * object, of its own, and reads entries from it by name.
 */
#include "engine/storage/AssetArchive.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace vispel {
namespace {

// One pixel with an alpha above 0 is enough to end the search. A picture without width or height
// counts as blank.
bool isBlank(const juce::Image& picture) {
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (!picture.getPixelAt(x, y).isTransparent())
                return false;
    return true;
}

class BuiltAssets : public testing::Test {
protected:
    AssetArchive archive{juce::File{VISPEL_DATA_DIR}.getChildFile("Quellstad/Vispel/appdata/Assets.qsa")};
};

// The renderer leaves out, without a word, whatever it does not understand.
TEST_F(BuiltAssets, EveryPictureDecodesAndShowsSomething) {
    // The names are split at white space, so a picture's name cannot contain a space.
    const auto names = juce::StringArray::fromTokens(VISPEL_PICTURE_NAMES, false);
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(names.isEmpty());
    for (const auto& name : names) {
        const auto png = archive.getData(name);
        const auto picture = juce::ImageFileFormat::loadFrom(png.data(), png.size());
        ASSERT_TRUE(picture.isValid()) << name;
        EXPECT_FALSE(isBlank(picture)) << name;
    }
}

TEST_F(BuiltAssets, EachFontIsTheOneItsNamePromises) {
    const struct {
        const char* name;
        const char* family;
    } fonts[] = {
        {"overpass-regular.ttf", "Overpass Regular"},
        {"overpass-semibold.ttf", "Overpass SemiBold"},
        {"RobotoMono-Regular.ttf", "Roboto Mono"},
    };
    for (const auto& font : fonts) {
        const auto ttf = archive.getData(font.name);
        ASSERT_FALSE(ttf.empty()) << font.name;
        const auto typeface = juce::Typeface::createSystemTypefaceFor(ttf.data(), ttf.size());
        // Only the beginning has to match: "Roboto Mono" accepts whatever style follows, while the
        // Overpass rows fix the style as well.
        EXPECT_TRUE((typeface->getName() + " " + typeface->getStyle()).startsWith(font.family)) << font.name;
    }
}

// Windows takes a font's size from other fields than Linux does, so this one is run under Wine too.
TEST_F(BuiltAssets, TextHasTheSameSizeOnEverySystem) {
    for (const char* name : {"overpass-regular.ttf", "overpass-semibold.ttf"}) {
        const auto ttf = archive.getData(name);
        const auto font = juce::Font(juce::Typeface::createSystemTypefaceFor(ttf.data(), ttf.size())).withHeight(100);
        // At a height of 100 the ascent may lie between 68.7 and 70.7, and the word may be 210 to
        // 230 wide.
        EXPECT_NEAR(font.getAscent(), 69.7f, 1) << name;
        EXPECT_NEAR(font.getStringWidthFloat("Vispel"), 220, 10) << name;
    }
}

} // namespace
} // namespace vispel
