/*
 * Feeds intact and damaged files to the picture and font decoders. A damaged picture must come
 * back null or with its pixels unchanged, and a damaged font must come back as JUCE's default one.
 * Damage is made on copies, by flipping bits in one byte or by cutting the end off, so each case
 * starts from the same intact bytes.
 */
#include "tests/support/Painting.h"
#include "widgets/kit/AssetLoading.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vispel {
namespace {

using namespace test;

TEST(AssetLoading, APictureCutOrChangedAnywhereIsNullOrUnharmed) {
    juce::Image original = solidImage(juce::Colour{0x40ff0000}, 9, 5);
    // The odd pixel sits in the last corner, so the end of the pixel data matters too.
    original.setPixelAt(8, 4, juce::Colours::blue);
    juce::MemoryOutputStream png;
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(original, png));
    const Bytes intact = asBytes(png.getData(), png.getDataSize());
    EXPECT_TRUE(looksTheSame(decodeImage(intact), original));
    EXPECT_TRUE(decodeImage({}).isNull());

    for (std::size_t position = 0; position < intact.size(); ++position) {
        std::vector changed(intact.begin(), intact.end());
        // Flips four bits, so the byte is sure to differ from what it was, whatever its value.
        changed[position] ^= 0x55;
        // Two kinds of damage for each position: one changed byte, and a file that ends just
        // before it, from empty up to one byte short.
        for (const juce::Image& image : {decodeImage(changed), decodeImage(intact.first(position))})
            EXPECT_TRUE(image.isNull() || looksTheSame(image, original)) << position;
    }
}

/// Rewrites the head table's checksum adjustment, so that the whole file sums as an intact font does.
void makeChecksumGood(std::vector<std::uint8_t>& font) {
    // Fonts store their numbers with the highest byte first.
    const auto wordAt = [&](std::size_t at) {
        return std::uint32_t{font[at]} << 24 | std::uint32_t{font[at + 1]} << 16 | std::uint32_t{font[at + 2]} << 8 |
               font[at + 3];
    };
    const std::size_t tableCount = std::size_t{font[4]} << 8 | font[5];
    // The directory starts at byte 12 with 16 bytes per table. Nothing is checked against the size
    // of the file, so the directory and the head table must be intact.
    for (std::size_t record = 12; record < 12 + 16 * tableCount; record += 16) {
        if (std::memcmp(&font[record], "head", 4) != 0)
            continue;
        const std::size_t adjustment = wordAt(record + 8) + 8;
        // The field counts as zero while the sum is taken, so this must come before the loop.
        std::fill_n(&font[adjustment], 4, 0);
        std::uint32_t sum = 0;
        // Adds the file up as big-endian 32-bit words that wrap around. Bytes 0 to 3 are shifted
        // by 24, 16, 8 and 0, and a short last word counts as if filled with zeros.
        for (std::size_t i = 0; i < font.size(); ++i)
            sum += std::uint32_t{font[i]} << (24 - 8 * (i % 4));
        // Unsigned wrap-around is wanted here: with this word put in, the whole file adds up to
        // 0xB1B0AFBA.
        const std::uint32_t missing = 0xB1B0AFBA - sum;
        for (std::size_t i = 0; i < 4; ++i)
            font[adjustment + i] = static_cast<std::uint8_t>(missing >> (24 - 8 * i));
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
    std::vector unreadable(intact.begin(), intact.end());
    unreadable[0] = 0x7f;
    // Must follow the change to byte 0, which is part of the sum. A check of the sum alone can
    // then no longer turn this font down.
    makeChecksumGood(unreadable);

    // Byte 30 lies within the second directory record (28 to 43). Byte 20 is the top byte of the
    // first table's offset (12 + 8), where 0x00 becomes 0x55 and points more than a billion bytes
    // ahead.
    const struct {
        const char* name;
        juce::Font font;
    } cases[] = {{"empty", decodeFont({})},
                 {"cut in the directory", decodeFont(intact.first(30))},
                 {"cut in a table", decodeFont(intact.first(intact.size() / 2))},
                 {"unknown version", changedAt(0)},
                 {"a table far outside", changedAt(20)},
                 {"a changed outline", changedAt(intact.size() / 2)},
                 {"unknown version, checksum made good", decodeFont(unreadable)}};
    for (const auto& row : cases)
        EXPECT_EQ(row.font.getTypefaceName(), juce::Font().getTypefaceName()) << row.name;
}

} // namespace
} // namespace vispel
