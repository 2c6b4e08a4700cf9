/*
 * Holds the archive writer and two readers, QSUnarchiver and AssetArchive, against an archive
 * spelled out by hand. The writer has to reproduce its bytes, and both readers have to give the
 * same answers for whole and damaged copies of it. QSUnarchiver gets its bytes from a provider or
 * through adopt, while AssetArchive reads a file, so the shared cases are handed over both ways.
 * The remaining tests cover what a reader holds after a failure or a release.
 */
#include "content/packing/ArchiveWriter.h"
#include "content/packing/OutputFile.h"
#include "engine/storage/AssetArchive.h"
#include "engine/storage/QSUnarchiver.h"
#include "tests/support/ByteEditing.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace vispel::test {
namespace {

using namespace std::string_literals;

struct OneArchive : QSUnarchiver::FileDataProvider {
    explicit OneArchive(juce::MemoryBlock bytes) : archive(std::move(bytes)) {}
    std::optional<juce::MemoryBlock> getData(const juce::String& name) override {
        return name == "known" ? std::optional{archive} : std::nullopt;
    }
    juce::MemoryBlock archive;
};

// Magic, count and 24 zeros take 32 bytes and two names of 64 end at 160. Two offsets follow, then
// two sizes from 168, so the second size is at 172. The data starts at 176 (0xb0), the second
// entry at 179 (0xb3), and the archive ends at 184.
constexpr int countField = 4, firstOffset = 160, secondSize = 172;

/// Spelled out by hand, so that the readers are not only held against our own writer.
juce::MemoryBlock twoEntries(std::string first = "a.png", std::string second = "b/c.png") {
    first.resize(64);
    second.resize(64);
    return toBlock("rasq\2\0\0\0"s + std::string(24, '\0') + first + second + "\xb0\0\0\0\xb3\0\0\0"s +
                   "\3\0\0\0\5\0\0\0"s + "onethree");
}

TEST(Archive, TheWriterMakesTheFormatToTheByte) {
    content::ArchiveWriter writer;
    writer.addText("a.png", "one");
    writer.add("b/c.png", toBlock("three"));
    EXPECT_THROW(writer.addText("a.png", "again"), std::invalid_argument);
    // A name field has 64 bytes including its closing zero, so 63 is the longest name.
    EXPECT_THROW(writer.addText(std::string(64, 'n'), "no room for the zero"), std::invalid_argument);
    EXPECT_EQ(writer.toBytes(), twoEntries());
}

TEST(Archive, BothReadersFindOnlyWholeEntriesOfExactlyTheName) {
    const auto whole = twoEntries();
    const std::string longest(63, 'n'), unterminated(64, 'n');
    // An empty expectation means not found. With size 6 the second entry would end at 185, one
    // past the end. Offset 0xfffffffe plus size 3 wraps to 1 in 32 bits. The table ends at 176, so
    // 175 bytes cut it short. A count of 0x20000002 times 72 bytes per entry wraps to 144, just
    // the size of the real table, so a 32-bit check would let it pass.
    const struct {
        const char* name;
        juce::MemoryBlock archive;
        std::string query, expected;
    } cases[] = {
        {"first entry", whole, "a.png", "one"},
        {"ends on the last byte", whole, "b/c.png", "three"},
        {"other letter case", whole, "A.png", ""},
        {"only a prefix", whole, "a.pn", ""},
        {"63 bytes of name", twoEntries(longest), longest, "one"},
        {"a field without a zero", twoEntries(unterminated), unterminated, ""},
        {"the earlier of two namesakes", twoEntries("x", "x"), "x", "one"},
        {"the earlier namesake lies outside", patched<std::uint32_t>(twoEntries("x", "x"), firstOffset, 999), "x", ""},
        {"one byte too long", patched<std::uint32_t>(whole, secondSize, 6), "b/c.png", ""},
        {"its neighbour is too long", patched<std::uint32_t>(whole, secondSize, 6), "a.png", "one"},
        {"offset and size wrap round", patched<std::uint32_t>(whole, firstOffset, 0xfffffffe), "a.png", ""},
        {"wrong magic", patched<char>(whole, 0, 'q'), "a.png", ""},
        {"table cut short", resized(whole, 175), "a.png", ""},
        {"the table's size wraps round", patched<std::uint32_t>(whole, countField, 0x20000002), "a.png", ""},
    };
    const TemporaryFolder folder;
    const auto file = folder.get().getChildFile("Assets.qsa");
    for (const auto& row : cases) {
        OneArchive provider(row.archive);
        QSUnarchiver unarchiver(provider);
        unarchiver.open("known");
        EXPECT_EQ(toText(unarchiver.getEntry(row.query).value_or(Bytes{})), row.expected) << row.name;

        content::writeOutputFile(file, row.archive);
        EXPECT_EQ(toText(AssetArchive(file).getData(row.query)), row.expected) << row.name;
    }
}

TEST(QSUnarchiver, OpensFrom25BytesOnAndHoldsNothingAfterAFailure) {
    OneArchive provider(twoEntries());
    QSUnarchiver unarchiver(provider);
    const auto empty = patched<std::uint32_t>(twoEntries(), countField, 0);
    // Without entries, 25 bytes are enough although the header written by hand has 32. One entry
    // claimed in 31 bytes has no room for its table.
    EXPECT_TRUE(unarchiver.adopt(resized(empty, 25)));
    EXPECT_FALSE(unarchiver.adopt(resized(empty, 24)));
    EXPECT_FALSE(unarchiver.adopt(patched<std::uint32_t>(resized(empty, 31), countField, 1)));

    ASSERT_TRUE(unarchiver.open("known"));
    // The failed open also drops the archive opened just before.
    EXPECT_FALSE(unarchiver.open("unknown"));
    EXPECT_FALSE(unarchiver.getEntry("a.png"));
}

TEST(AssetArchive, KeepsAnEntryInPlaceUntilItIsReleased) {
    const TemporaryFolder folder;
    const auto file = folder.get().getChildFile("Assets.qsa");
    // No file, a file that does not exist yet, and a folder.
    for (const auto& nothing : {juce::File(), file, folder.get()})
        EXPECT_TRUE(AssetArchive(nothing).getData("a.png").empty());

    content::writeOutputFile(file, twoEntries());
    AssetArchive archive(file);
    // This view points into memory that the archive holds. Releasing another entry, or one that
    // was never asked for, must not move it, and a released entry can be fetched again.
    const Bytes kept = archive.getData("a.png");
    EXPECT_EQ(toText(archive.getData("b/c.png")), "three");
    archive.release("b/c.png");
    archive.release("never asked for");
    EXPECT_EQ(archive.getData("a.png").data(), kept.data());
    EXPECT_EQ(toText(archive.getData("b/c.png")), "three");
}

} // namespace
} // namespace vispel::test
