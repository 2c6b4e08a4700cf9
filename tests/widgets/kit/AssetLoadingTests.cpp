#include "tests/support/Painting.h"
#include "widgets/kit/AssetLoading.h"

#include <gtest/gtest.h>

namespace vispel {
namespace {

using namespace test;

TEST(AssetLoading, APictureCutOrChangedAnywhereIsNullOrUnharmed) {
    juce::Image original = solidImage(juce::Colour{0x40ff0000}, 9, 5);
    original.setPixelAt(8, 4, juce::Colours::blue);
    juce::MemoryOutputStream png;
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(original, png));
    const Bytes intact = asBytes(png.getData(), png.getDataSize());
    EXPECT_TRUE(looksTheSame(decodeImage(intact), original));
    EXPECT_TRUE(decodeImage({}).isNull());

    for (std::size_t position = 0; position < intact.size(); ++position) {
        std::vector changed(intact.begin(), intact.end());
        changed[position] ^= 0x55;
        for (const juce::Image& image : {decodeImage(changed), decodeImage(intact.first(position))})
            EXPECT_TRUE(image.isNull() || looksTheSame(image, original)) << position;
    }
}

TEST(AssetLoading, ADamagedFontIsTheDefaultFont) {
    juce::MemoryBlock file;
    ASSERT_TRUE(juce::File(VISPEL_TEST_FONT).loadFileAsData(file));
    const Bytes intact = asBytes(file);
    EXPECT_TRUE(decodeFont(intact).getTypefaceName().startsWith("Overpass"));
    EXPECT_EQ(decodeFont(intact).getTypefacePtr(), decodeFont(intact).getTypefacePtr()) << "made only once";

    const auto changedAt = [&](std::size_t position) {
        std::vector changed(intact.begin(), intact.end());
        changed[position] ^= 0x55;
        return decodeFont(changed);
    };
    const struct {
        const char* name;
        juce::Font font;
    } cases[] = {{"empty", decodeFont({})},
                 {"cut in the directory", decodeFont(intact.first(30))},
                 {"cut in a table", decodeFont(intact.first(intact.size() / 2))},
                 {"unknown version", changedAt(0)},
                 {"a table far outside", changedAt(20)},
                 {"a changed outline", changedAt(intact.size() / 2)}};
    for (const auto& row : cases)
        EXPECT_EQ(row.font.getTypefaceName(), juce::Font().getTypefaceName()) << row.name;
}

} // namespace
} // namespace vispel
