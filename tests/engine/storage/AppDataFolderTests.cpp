/*
 * Checks how AppDataFolder finds, lists, reads and replaces files below a root inside a temporary
 * folder. The fixture passes that folder in as the place of the application data, so the static
 * calls and the folder object work on the same tree. Nothing exists below it at first, and each
 * test creates what it needs. The write tests also count the files left behind, which would show a
 * forgotten temporary copy.
 */
#include "engine/storage/AppDataFolder.h"
#include "engine/storage/FileAccess.h"
#include "tests/support/ByteEditing.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace vispel::test {
namespace {

struct AppDataFolderTest : testing::Test {
    [[nodiscard]] juce::File resolve(const char* path) const {
        return AppDataFolder::resolve("Vispel", path, data.get());
    }

    [[nodiscard]] std::vector<std::string> list(int whatToFind, const char* wildcard) const {
        std::vector<std::string> names;
        for (const auto& file : AppDataFolder::listFiles(root, whatToFind, wildcard))
            names.push_back(file.getFileName().toStdString());
        return names;
    }

    // Declared first because root and folder are initialised from it, in the order of declaration.
    const TemporaryFolder data;
    const juce::File root = data.get().getChildFile("Quellstad/Vispel");
    const AppDataFolder folder{"Vispel", product::appGroupId, data.get()};
};

TEST_F(AppDataFolderTest, ResolvesOnlyWhatExistsAllTheWay) {
    // The root itself has not been created yet, so even the empty path leads nowhere.
    EXPECT_EQ(resolve(""), juce::File());

    const auto archive = root.getChildFile("appdata/Cajon.qsa");
    ASSERT_TRUE(archive.create());
    EXPECT_EQ(resolve(""), root);
    EXPECT_EQ(resolve("appdata//Cajon.qsa/"), archive);
    EXPECT_EQ(resolve("appdata/Djembe.qsa"), juce::File());
    // The path is followed step by step: appdata exists, but the way there leads through a folder
    // that does not.
    EXPECT_EQ(resolve("missing/../appdata"), juce::File());
}

TEST_F(AppDataFolderTest, ListsOneKindInOrderWithoutRegardToCase) {
    EXPECT_THAT(list(juce::File::findFiles, "*"), testing::IsEmpty());
    // Creating inner.x creates folder.x as well. That name matches *.x too, but belongs to a
    // directory, and inner.x lies a level too deep to be listed.
    for (const char* name : {"c.x", "_.x", "B.X", ".hidden.x", "a.x", "d.xy", "folder.x/inner.x"})
        ASSERT_TRUE(root.getChildFile(name).create());
    // The underscore shows which way case is folded: its code lies after the capitals and before
    // the small letters, so it follows C but would precede c.
    EXPECT_THAT(list(juce::File::findFiles, "*.x"), testing::ElementsAre(".hidden.x", "a.x", "B.X", "c.x", "_.x"));
    EXPECT_THAT(list(juce::File::findDirectories, "*"), testing::ElementsAre("folder.x"));
}

TEST_F(AppDataFolderTest, WritesThroughMissingFoldersAndReplacesWhole) {
    ASSERT_TRUE(folder.writeFile("User/Deep", "kit", toBlock("a long first version")));
    ASSERT_TRUE(folder.writeFile("User/Deep", "kit", toBlock("short")));
    EXPECT_EQ(folder.readFile("User/Deep/kit"), toBlock("short"));
    EXPECT_EQ(folder.readFile(root.getChildFile("User/Deep/kit").getFullPathName()), toBlock("short"));
    EXPECT_EQ(root.getChildFile("User/Deep").getNumberOfChildFiles(juce::File::findFiles), 1);
    EXPECT_FALSE(folder.readFile("User/Deep"));

    // Writing no bytes succeeds, yet the read that follows yields nothing rather than an empty
    // block.
    ASSERT_TRUE(folder.writeFile("User/Deep", "kit", {}));
    EXPECT_FALSE(folder.readFile("User/Deep/kit"));
}

TEST_F(AppDataFolderTest, ReportsAWriteThatHasNoPlaceToGo) {
    // User is a file here, so no folder of that name can be made.
    ASSERT_TRUE(root.getChildFile("User").create());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(folder.writeFile("User", "kit", toBlock("data")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid path (pathname is file)\n");

    // No file at all, a directory, and a file in a missing folder, which replaceFileAtomically
    // does not create as writeFile does.
    for (const auto& target : {juce::File(), root, root.getChildFile("missing/kit")})
        EXPECT_FALSE(replaceFileAtomically(target, asBytes("data", 4))) << target.getFullPathName();
    EXPECT_THAT(list(juce::File::findFilesAndDirectories, "*"), testing::ElementsAre("User"));
}

#if JUCE_LINUX
TEST_F(AppDataFolderTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    ASSERT_TRUE(folder.writeFile("User", "kit", toBlock("old")));
    {
        const FileSizeLimit limit(8);
        EXPECT_FALSE(folder.writeFile("User", "kit", toBlock("a new version that does not fit")));
    }
    EXPECT_EQ(folder.readFile("User/kit"), toBlock("old"));
    EXPECT_EQ(root.getChildFile("User").getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
        << "The unfinished copy is gone too";
}
#endif

} // namespace
} // namespace vispel::test
