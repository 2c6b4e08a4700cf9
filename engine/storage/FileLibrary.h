#pragma once

#include "engine/storage/AppDataFolder.h"

namespace vispel {

/// One saved preset or sequence. As constructed, it names nothing.
struct LibraryItem {
    bool valid = false;
    juce::String name; ///< As it is shown.
    int itemIndex = 0;
    int categoryIndex = 0;
    bool isUser = false;
    juce::String path; ///< The file's full path.
};

struct LibraryCategory {
    bool isUser = false;
    juce::String name;   ///< As it is shown.
    juce::String folder; ///< As it is on the disk.
    int index = 0;
    juce::Array<LibraryItem> items;
};

/// Keeps one kind of saved item on the disk, and knows which item is the current one.
///
/// Factory items lie in one folder for each category and are only read. User items lie directly in the user folder,
/// which is always the last category.
///
/// Any thread but the audio thread may call: the window and a host's state threads do so at once. Each call locks,
/// and what it returns is a copy.
class FileLibrary {
public:
    /// Scans the folders. `extension` has no dot.
    FileLibrary(const char* extension, const char* appGroupId, const juce::String& factoryFolderName,
                const juce::String& userFolderName,
                const juce::File& dataFolder = AppDataFolder::getSystemDataFolder());

    [[nodiscard]] const juce::String& getExtension() const noexcept { return fileExtension; }

    /// Reads all categories anew. No item is current afterwards.
    void rescan();
    /// Reads one category anew. False, and no change, if its folder does not exist.
    bool scanCategory(int categoryIndex);

    // An index out of range gives an empty result.
    [[nodiscard]] juce::Array<LibraryCategory> getCategories() const;
    [[nodiscard]] juce::String getCategoryName(int categoryIndex) const;
    [[nodiscard]] juce::Array<LibraryItem> getItems(int categoryIndex) const;
    [[nodiscard]] juce::String getItemName(int categoryIndex, int itemIndex) const;
    /// -1 if there is none.
    [[nodiscard]] int firstUserCategory() const;
    [[nodiscard]] bool isValidIndex(int categoryIndex, int itemIndex) const;
    /// The category's first item of that name, without regard to letter case.
    [[nodiscard]] LibraryItem findItemByName(const juce::String& name, int categoryIndex) const;
    /// Whether saving `name` into a user category would replace a file that lies in its folder now, in any letter
    /// case: listed or not, since another instance may have saved it since the last scan, or the scan left it out.
    [[nodiscard]] bool wouldReplaceFile(const juce::String& name, int categoryIndex) const;

    /// Even when it is not valid, it has a name to show.
    [[nodiscard]] LibraryItem getCurrentItem() const;
    /// Changes nothing if there is no such item.
    bool selectItem(int categoryIndex, int itemIndex);
    /// If there is no such item, the current item becomes invalid and is called `itemName`.
    bool selectItemByName(const juce::String& categoryName, const juce::String& itemName);
    /// Takes `juce::String::hashCode` of both names. Changes nothing if there is no such item.
    bool selectItemByNameHashes(int categoryNameHash, int itemNameHash);
    /// Clears the current item's `valid`; its name and position stay.
    void invalidateCurrentItem();
    /// For data from outside the library: the current item becomes invalid and is named after the file.
    /// Pass the name with its extension, which is taken off here: "Mr. Kit.vispelpreset" shows as "Mr. Kit".
    void setCurrentItemName(const juce::String& fileName);

    [[nodiscard]] bool hasNextItem() const;
    /// Steps, across categories, and returns the current item; at either end, an invalid item called "error".
    /// An empty category stops the step, and the current item stays.
    LibraryItem nextItem();
    LibraryItem previousItem();

    /// The item's file as it is.
    [[nodiscard]] std::optional<juce::MemoryBlock> readItemFile(int categoryIndex, int itemIndex) const;
    /// The item's payload, if its file can be read and is an item file.
    [[nodiscard]] std::optional<juce::MemoryBlock> loadItemData(int categoryIndex, int itemIndex) const;
    /// Saves a payload as a user item and makes that current. It replaces an item of the same name, whatever its
    /// letter case. False if nothing was saved: a factory category, no data, an illegal name or a failed write.
    bool saveItem(const juce::MemoryBlock& data, const juce::String& name, int categoryIndex);
    /// Deletes a user item's file.
    bool deleteItem(int categoryIndex, int itemIndex);

    /// The payload of an item file's bytes, or nothing if they are not an item file.
    [[nodiscard]] static std::optional<juce::MemoryBlock> validateItemData(Bytes data);
    /// Turns a payload into an item file's bytes.
    static void addHeader(juce::MemoryBlock& data);
    /// The name to show for a file or folder: without its extension and, unless `keepWhole`, without the prefix up
    /// to the first "_", which only orders the factory's entries.
    [[nodiscard]] static juce::String buildItemName(const juce::String& fileName, bool keepWhole);
    /// Whether `saveItem` takes the name: with an extension, it must make one legal file name on Windows and Linux.
    [[nodiscard]] static bool isLegalItemName(const juce::String& name);

private:
    // These expect the lock to be held.
    [[nodiscard]] const LibraryCategory& categoryAt(int categoryIndex) const;
    [[nodiscard]] LibraryItem itemAt(int categoryIndex, int itemIndex) const;
    template <typename CategoryTest, typename ItemTest>
    bool selectFirst(CategoryTest isCategory, ItemTest isItem);
    void addCategory(bool isUser, const juce::String& name, const juce::String& folderName);
    [[nodiscard]] bool isValidItemFile(const juce::File& file) const;
    [[nodiscard]] LibraryItem findNamesake(const juce::String& name, int categoryIndex) const;
    /// The file that saving `name` writes, and the pattern of the files that a scan reads.
    [[nodiscard]] juce::String itemFileName(const juce::String& name) const { return name + "." + fileExtension; }
    [[nodiscard]] juce::String itemFilePattern() const { return "*." + fileExtension; }
    void removeOldSpelling(const LibraryItem& replaced, const juce::String& newFileName);

    const juce::String fileExtension;
    const AppDataFolder folder;
    const juce::String factoryFolder;
    const juce::String userFolder;

    juce::CriticalSection lock;
    LibraryItem currentItem;
    juce::Array<LibraryCategory> categories;
};

} // namespace vispel
