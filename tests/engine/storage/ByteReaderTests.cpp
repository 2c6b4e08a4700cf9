/*
 * Checks the byte order and counted form that ByteWriter produces, and that ByteReader stays where
 * it was when a counted read fails.
 */
#include "engine/storage/ByteWriter.h"

#include <gmock/gmock.h>

namespace vispel {
namespace {

TEST(ByteWriter, AppendsLowByteFirst) {
    juce::MemoryBlock block;
    ByteWriter writer(block);
    writer.write<std::uint32_t>(fourCharacterCode("abcd"));
    writer.writeZeros(1);
    writer.writeCountedBytes(asBytes("x", 1));
    EXPECT_THAT(std::vector(block.begin(), block.end()), testing::ElementsAre('d', 'c', 'b', 'a', 0, 1, 0, 0, 0, 'x'));
}

TEST(ByteReader, AReadThatDoesNotFitConsumesNothing) {
    // The count is a 32-bit number, low byte first: the second row promises 2 bytes and has 1, the
    // third reads as -1. Even a count that could be read is left unconsumed.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"count cut short", {1, 0, 0}},
        {"one byte missing", {2, 0, 0, 0, 7}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 7}},
    };
    for (const auto& row : cases) {
        ByteReader reader(row.bytes);
        EXPECT_FALSE(reader.readCountedBytes()) << row.name;
        EXPECT_EQ(reader.remaining().size(), row.bytes.size()) << row.name;
    }
}

} // namespace
} // namespace vispel
