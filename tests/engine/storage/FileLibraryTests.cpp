/*
 * Pins down how a FileLibrary lists, selects, steps through, saves and deletes item files in a
 * temporary folder. The fixture's put writes items straight to disk, unseen by a library that is
 * already open, while open builds a new library over the same folder, so a test can play two
 * instances against each other. Items are addressed by category and item index, with the factory's
 * categories first and the user's last. A save or a delete can shift these indices, and the
 * current item has to follow.
 */
#include "content/packing/OutputFile.h"
#include "engine/storage/FileLibrary.h"
#include "tests/support/ByteEditing.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <thread>

namespace vispel::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class FileLibraryTest : public testing::Test {
protected:
    /// The payload is the path itself.
    void put(const char* path) const { content::writeItemFile(root.getChildFile(path + ".item"s), toBlock(path)); }

    [[nodiscard]] FileLibrary open() const { return {"item", product::appGroupId, "Factory", "User", data.get()}; }

    [[nodiscard]] static std::vector<juce::String> names(const FileLibrary& library, int category) {
        std::vector<juce::String> found;
        for (const auto& item : library.getItems(category))
            found.push_back(item.name);
        return found;
    }

    [[nodiscard]] int countFiles() const { return data.get().findChildFiles(juce::File::findFiles, true).size(); }

    const TemporaryFolder data;
    const juce::File root = data.get().getChildFile("Quellstad/Vispel");
};

TEST(ItemData, IsAcceptedWithAMatchingHeaderOrAtTheHeaderlessSize) {
    auto item = toBlock("abc");
    FileLibrary::addHeader(item);
    // Two magic words take 8 bytes, the version 4 and the size 4. The size counts the header too:
    // 16 + 3 = 19, or 0x13.
    ASSERT_EQ(item, toBlock("leuQkorV\0\0\0\1\x13\0\0\0abc"s));

    const auto bare = toBlock(std::string(4919, 'x'));
    // An empty payload stands for a refusal. The row without a payload has its size field set to
    // 16 to match, so it is refused for being empty and not for a wrong size. The last row has the
    // size of a headerless item, but its magic makes the header count, and that still says 19.
    const struct {
        const char* name;
        juce::MemoryBlock data;
        std::optional<juce::MemoryBlock> payload;
    } cases[] = {
        {"as written", item, toBlock("abc")},
        {"another version", patched<std::uint32_t>(item, 8, 7), toBlock("abc")},
        {"wrong second magic", patched<char>(item, 4, 'x'), {}},
        {"longer than it says", resized(item, 20), {}},
        {"shorter than it says", resized(item, 18), {}},
        {"no payload", patched<std::uint32_t>(resized(item, 16), 12, 16), {}},
        {"three bytes", resized(item, 3), {}},
        {"headerless", bare, bare},
        {"headerless, a byte more", resized(bare, 4920), {}},
        {"headerless, a byte less", resized(bare, 4918), {}},
        {"the headerless size, but with the magic", resized(item, 4919), {}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(FileLibrary::validateItemData(asBytes(row.data)), row.payload) << row.name;
}

TEST_F(FileLibraryTest, ListsTheFactoryInOrderAndThenTheUser) {
    for (const char* path : {"Factory/02_General/1_Late", "Factory/01_General/02_Mr. A_B", "Factory/01_General/01_Zed",
                             "Factory/Plain/Kit", "User/01_My Kit"})
        put(path);
    // It would sort first in its category, so listing it would shift the indices checked below.
    content::writeOutputFile(root.getChildFile("Factory/01_General/00_Broken.item"), toBlock("not an item"));
    auto library = open();

    std::vector<juce::String> categoryNames;
    for (const auto& category : library.getCategories())
        categoryNames.push_back(category.name);
    // Numbers sort the factory's folders and are cut from the names, which may then repeat. Plain
    // has no number and gets the substitute name, as does the item Kit inside it. User items keep
    // their file name as it is, digits included.
    EXPECT_THAT(categoryNames, ElementsAre("General", "General", "Unknown name", "User"));
    EXPECT_THAT(names(library, 0), ElementsAre("Zed", "Mr. A_B"));
    EXPECT_THAT(names(library, 2), ElementsAre("Unknown name"));
    EXPECT_THAT(names(library, library.firstUserCategory()), ElementsAre("01_My Kit"));
    EXPECT_EQ(library.loadItemData(0, 1), toBlock("Factory/01_General/02_Mr. A_B"));
    EXPECT_EQ(library.getCurrentItem().name, "missing preset");

    // Four categories make 3 the last valid index, and category 0 holds two items.
    for (const auto& [category, item] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 2}}) {
        EXPECT_FALSE(library.selectItem(category, item));
        EXPECT_FALSE(library.loadItemData(category, item));
        EXPECT_EQ(library.getItemName(category, item), "");
    }
}

TEST_F(FileLibraryTest, SelectsByNameOrHashThroughAllCategoriesOfThatName) {
    put("Factory/01_General/1_Early");
    put("Factory/02_General/1_Late");
    auto library = open();
    const auto hash = [](const char* name) { return juce::String(name).hashCode(); };

    // The first category called General has no Late, so the search has to go on to the second.
    ASSERT_TRUE(library.selectItemByName("General", "Late"));
    EXPECT_EQ(library.getCurrentItem().categoryIndex, 1);
    // A failed search by hashes leaves the selection alone, unlike the failed search by name
    // below, which makes it invalid and keeps the name that was asked for.
    EXPECT_FALSE(library.selectItemByNameHashes(hash("User"), hash("Early")));
    EXPECT_TRUE(library.getCurrentItem().valid);

    EXPECT_FALSE(library.selectItemByName("General", "early"));
    EXPECT_FALSE(library.getCurrentItem().valid);
    EXPECT_EQ(library.getCurrentItem().name, "early");

    ASSERT_TRUE(library.selectItemByNameHashes(hash("General"), hash("Late")));
    EXPECT_EQ(library.getCurrentItem().name, "Late");
    // The extension is cut off, but the dot within the name stays.
    library.setCurrentItemName("Mr. Kit.item");
    EXPECT_FALSE(library.getCurrentItem().valid);
    EXPECT_EQ(library.getCurrentItem().name, "Mr. Kit");
}

TEST_F(FileLibraryTest, StepsAcrossCategoriesButNotRoundTheEndsOrThroughAnEmptyOne) {
    for (const char* path : {"Factory/1_A/1_a", "Factory/1_A/2_b", "Factory/2_B/1_c", "Factory/4_D/1_d"})
        put(path);
    ASSERT_TRUE(root.getChildFile("Factory/3_Empty").createDirectory());
    auto library = open();
    // Nothing has been selected yet, so there is no place to step from.
    EXPECT_EQ(library.nextItem().name, "error");

    library.selectItem(0, 0);
    // From c the next category is empty, and the step returns c again instead of skipping to d.
    // Stepping back before the very first item gives an error instead.
    for (const char* expected : {"b", "c", "c"})
        EXPECT_EQ(library.nextItem().name, expected);
    for (const char* expected : {"b", "a", "error"})
        EXPECT_EQ(library.previousItem().name, expected);

    library.selectItem(3, 0);
    EXPECT_EQ(library.previousItem().name, "d");
    EXPECT_FALSE(library.hasNextItem());
    // Four factory categories, the empty one included, put the user's at index 4. Saving makes e
    // the current item, so the step back arrives at d.
    ASSERT_TRUE(library.saveItem(toBlock("e"), "e", 4));
    EXPECT_EQ(library.previousItem().name, "d");
    for (const char* expected : {"e", "error"})
        EXPECT_EQ(library.nextItem().name, expected);
}

TEST_F(FileLibraryTest, SavedNamesComeBackAsTheyWereTyped) {
    auto library = open();
    int saved = 0;
    // Names close to forbidden ones: Console and COM10 merely begin like the device names Con and
    // COM1. The dots and the underscore must not be taken for an extension or a number prefix.
    for (const auto& utf8 :
         {"Mr. Kit"s, "Wait..."s, ".dot"s, "~root"s, "a_b"s, "Console"s, "COM10"s, "Kj\xc3\xb8kken"s}) {
        const auto name = juce::String::fromUTF8(utf8.c_str());
        ASSERT_TRUE(library.saveItem(toBlock(utf8), name, 0)) << name;
        EXPECT_EQ(library.getCurrentItem().name, name);
        // One more file each time, so no name has landed on the file of an earlier one.
        EXPECT_EQ(root.getChildFile("User").getNumberOfChildFiles(juce::File::findFiles), ++saved) << name;

        // A new library knows the name from the disk alone, so this checks that the file name
        // leads back to what was typed.
        auto later = open();
        ASSERT_TRUE(later.selectItemByNameHashes(juce::String("User").hashCode(), name.hashCode())) << name;
        EXPECT_EQ(later.loadItemData(0, later.getCurrentItem().itemIndex), toBlock(utf8)) << name;
    }
}

TEST_F(FileLibraryTest, RefusesWhatItCannotSaveAndWritesNothing) {
    put("Factory/1_A/1_a");
    auto library = open();
    // Blank names, path parts, forbidden characters, device names and excessive length. A device
    // name is refused in any letter case, and also with a space or an extension behind it, as in
    // "Con .x".
    for (const auto& name : {""s, " "s, ".."s, "../Kit"s, "a/b"s, "a\\b"s, "C:Kit"s, "Kit?"s, "a\tb"s, "nul"s,
                             "Con .x"s, "COM1"s, "lpt9.kit"s, std::string(241, 'n')}) {
        EXPECT_FALSE(FileLibrary::isLegalItemName(name)) << name;
        EXPECT_FALSE(library.saveItem(toBlock("data"), name, 1)) << name;
    }
    // Category 1 is the user's. 0 belongs to the factory, and -1 and 2 do not exist.
    for (const int category : {-1, 0, 2})
        EXPECT_FALSE(library.saveItem(toBlock("data"), "Kit", category));
    EXPECT_FALSE(library.saveItem({}, "Kit", 1));
    EXPECT_EQ(countFiles(), 1);
}

TEST_F(FileLibraryTest, SavingReplacesANamesakeOfAnyLetterCase) {
    // Opened before the files are put there, so the save has to notice them on disk. Index 1 below
    // shows that Alpha has been listed as well, ahead of the saved item.
    auto library = open();
    put("User/Alpha");
    put("User/kit"); // As another instance would, behind this one's back.
    for (const char* name : {"KIT", "KIT", "Kit"}) {
        ASSERT_TRUE(library.saveItem(toBlock(name), name, 0));
        EXPECT_EQ(countFiles(), 2);
        EXPECT_EQ(library.getCurrentItem().itemIndex, 1);
        EXPECT_EQ(library.loadItemData(0, 1), toBlock(name));
    }
}

#if JUCE_LINUX
TEST_F(FileLibraryTest, AFullDiskFailsTheSaveAndKeepsTheOldItem) {
    put("User/Kit");
    auto library = open();
    for (const std::size_t size : {1000, 100000}) { // Within a stream's buffer, and beyond it.
        // The temporary limit lives until the end of this full expression, so it covers the save
        // and is lifted before the checks.
        const bool saved = (FileSizeLimit(100), library.saveItem(juce::MemoryBlock(size, true), "Kit", 0));
        EXPECT_FALSE(saved) << size;
        EXPECT_EQ(library.loadItemData(0, 0), toBlock("User/Kit"));
        EXPECT_EQ(countFiles(), 1);
    }
}
#endif

TEST_F(FileLibraryTest, DeletesOnlyUserItemsAndKeepsTrackOfTheCurrentOne) {
    for (const char* path : {"Factory/1_A/1_a", "User/b", "User/c"})
        put(path);
    auto library = open();
    // The current item is c. Once b is deleted, c moves from index 1 to 0 and has to stay current.
    // Deleting c itself then leaves no valid selection.
    library.selectItem(1, 1);
    EXPECT_FALSE(library.deleteItem(0, 0));
    EXPECT_FALSE(library.deleteItem(1, 2));

    ASSERT_TRUE(library.deleteItem(1, 0));
    EXPECT_THAT(names(library, 1), ElementsAre("c"));
    EXPECT_TRUE(library.getCurrentItem().valid);
    EXPECT_EQ(library.getCurrentItem().itemIndex, 0);

    ASSERT_TRUE(library.deleteItem(1, 0));
    EXPECT_FALSE(library.getCurrentItem().valid);
    EXPECT_EQ(countFiles(), 1);
}

using FileLibraryThreads = FileLibraryTest;

TEST_F(FileLibraryThreads, AHostRestoresTheSelectionWhileTheWindowSavesAndDeletes) {
    put("User/Stays");
    auto library = open();
    std::atomic<bool> done = false;
    std::thread host([&] {
        while (!done) {
            library.invalidateCurrentItem();
            EXPECT_TRUE(
                library.selectItemByNameHashes(juce::String("User").hashCode(), juce::String("Stays").hashCode()));
            // The other thread's save may have made Goes current since the selection above, so the
            // item is uncertain here, but its category is User either way.
            EXPECT_EQ(library.getCategoryName(library.getCurrentItem().categoryIndex), "User");
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(library.saveItem(toBlock("data"), "Goes", 0));
        // Goes sorts before Stays and so has index 0. Were Stays deleted instead, the host's
        // selection would fail.
        EXPECT_TRUE(library.deleteItem(0, 0));
    }
    // The host loops until this is set, so it has to come before the join.
    done = true;
    host.join();
}

} // namespace
} // namespace vispel::test
