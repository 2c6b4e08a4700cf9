/*
 * Keeps the categories of a library with their item files, and one current item, and loads, saves
 * and deletes those files. A scan lists only files whose contents pass `findPayload`. Factory
 * categories come first and the user's last, an order that `hasNextItem` relies on. Calls that use
 * the lists hold one lock, which is re-entrant, so they can call each other. Indices are positions
 * in the lists as last scanned: saving and deleting therefore scan again, and the scan finds the
 * current item anew by its name.
 */
#include "engine/storage/FileLibrary.h"

#include "engine/storage/ByteWriter.h"

#include <algorithm>

namespace vispel {

namespace {

// The item header: both magics, the version, and the length of the whole file.
constexpr std::uint32_t firstMagic = fourCharacterCode("Quel");
constexpr std::uint32_t secondMagic = fourCharacterCode("Vrok");
constexpr std::uint32_t libraryVersion = 0x01000000;
// Four fields of four bytes each, as `addHeader` writes them.
constexpr std::size_t headerSize = 16;
/// The one length at which a file without a header is accepted.
constexpr std::size_t headerlessSize = 4919;

/// File names end at 255 bytes, and the extension needs its share.
constexpr std::size_t longestNameInBytes = 240;

// Gives a view into `data`, not a copy, so it is valid only as long as the data is. A file too
// short for the first field fails the first comparison, because an empty optional equals no
// number.
std::optional<Bytes> findPayload(Bytes data) {
    ByteReader reader(data);
    if (reader.read<std::uint32_t>() != firstMagic)
        return data.size() == headerlessSize ? std::optional{data} : std::nullopt;

    const auto magic = reader.read<std::uint32_t>();
    reader.skip(sizeof libraryVersion);
    const auto length = reader.read<std::uint32_t>();
    // The stored length counts the header too: a payload of 100 bytes needs a length of 116. A
    // header with nothing behind it is refused.
    if (magic != secondMagic || length != data.size() || reader.atEnd())
        return std::nullopt;
    return reader.remaining();
}

/// Windows opens a device for these, whatever extension follows.
bool isDeviceName(const juce::String& name) {
    const auto stem = name.upToFirstOccurrenceOf(".", false, false).trimEnd().toUpperCase();
    const juce::String portDigits(juce::CharPointer_UTF8("0123456789\xc2\xb9\xc2\xb2\xc2\xb3")); // And superscripts.
    // Exactly one character may follow the three letters: "com1.x" is a device, while "COM" and
    // "COM10" are ordinary names.
    if (stem.length() == 4 && (stem.startsWith("COM") || stem.startsWith("LPT")))
        return portDigits.containsChar(stem.getLastCharacter());
    return juce::StringArray{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}.contains(stem);
}

bool hasControlCharacter(const juce::String& name) {
    for (auto text = name.getCharPointer(); !text.isEmpty(); ++text)
        if (*text < ' ')
            return true;
    return false;
}

// A miss gives a default item, which callers recognise by its `valid`. The result is a copy, so it
// does not depend on the list afterwards.
template <typename Test>
LibraryItem findItem(const juce::Array<LibraryItem>& items, Test isItem) {
    const auto found = std::find_if(items.begin(), items.end(), isItem);
    return found != items.end() ? *found : LibraryItem{};
}

LibraryItem errorItem() {
    LibraryItem item;
    item.name = "error";
    return item;
}

} // namespace

FileLibrary::FileLibrary(const char* extension, const char* appGroupId, const juce::String& factoryFolderName,
                         const juce::String& userFolderName, const juce::File& dataFolder)
    : fileExtension(extension),
      folder(product::name, appGroupId, dataFolder),
      factoryFolder(factoryFolderName),
      userFolder(userFolderName) {
    rescan();
}

void FileLibrary::rescan() {
    const juce::ScopedLock scope(lock);
    categories.clear();
    // The lists are about to be rebuilt, so the indices in the current item stop counting.
    currentItem.valid = false;
    currentItem.name = "missing preset";

    if (juce::File factory; folder.findInFactoryFolder(factoryFolder, factory))
        for (const auto& subFolder : AppDataFolder::listFiles(factory, juce::File::findDirectories, "*"))
            addCategory(false, buildItemName(subFolder.getFileName(), false), subFolder.getFileName());
    // Added even if its folder does not exist yet, so that there is a category to save the first
    // item into.
    addCategory(true, userFolder, userFolder);
}

void FileLibrary::addCategory(bool isUser, const juce::String& name, const juce::String& folderName) {
    // Taken before the add, so that the stored index equals the position in the list.
    const int index = categories.size();
    categories.add({isUser, name, folderName, index, {}});
    scanCategory(index);
}

// Rebuilds the items of one category from its folder. A bad index or a missing folder gives false
// before the list is touched.
bool FileLibrary::scanCategory(int categoryIndex) {
    const juce::ScopedLock scope(lock);
    if (!juce::isPositiveAndBelow(categoryIndex, categories.size()))
        return false;

    auto& category = categories.getReference(categoryIndex);
    juce::File location;
    if (!(category.isUser ? folder.findInUserFolder(category.folder, location)
                          : folder.findInFactoryFolder(factoryFolder + "/" + category.folder, location)))
        return false;

    category.items.clear();
    for (const auto& file : AppDataFolder::listFiles(location, juce::File::findFiles, itemFilePattern())) {
        // Skipped files take no index: a good file, a damaged one and another good one give the
        // items 0 and 1.
        if (!isValidItemFile(file))
            continue;
        const LibraryItem item{.valid = true,
                               .name = buildItemName(file.getFileName(), category.isUser),
                               .itemIndex = category.items.size(),
                               .categoryIndex = categoryIndex,
                               .isUser = category.isUser,
                               .path = file.getFullPathName()};
        category.items.add(item);
        // A save or a deletion can shift the items, so the current one is found again by name: if
        // "Bass" is added ahead of it, "Lead" moves from index 3 to 4.
        if (currentItem.valid && currentItem.categoryIndex == categoryIndex && currentItem.name == item.name)
            currentItem = item;
    }
    return true;
}

bool FileLibrary::isValidItemFile(const juce::File& file) const {
    // The whole file is read, since its stored length has to match its real size.
    const auto data = folder.readFile(file.getFullPathName());
    return data && findPayload(asBytes(*data));
}

// Returns a reference into the list, so the caller must hold the lock for as long as it uses the
// result. An index out of range, such as the -1 of `firstUserCategory`, gives a category without
// items.
const LibraryCategory& FileLibrary::categoryAt(int categoryIndex) const {
    static const LibraryCategory none;
    return juce::isPositiveAndBelow(categoryIndex, categories.size()) ? categories.getReference(categoryIndex) : none;
}

LibraryItem FileLibrary::itemAt(int categoryIndex, int itemIndex) const {
    // JUCE's `operator[]` gives a default item for an index out of range, so callers can pass one
    // on and test `valid`.
    return categoryAt(categoryIndex).items[itemIndex];
}

juce::Array<LibraryCategory> FileLibrary::getCategories() const {
    const juce::ScopedLock scope(lock);
    // A copy, because the list itself may change as soon as the lock is released.
    return categories;
}

juce::String FileLibrary::getCategoryName(int categoryIndex) const {
    const juce::ScopedLock scope(lock);
    return categoryAt(categoryIndex).name;
}

juce::Array<LibraryItem> FileLibrary::getItems(int categoryIndex) const {
    const juce::ScopedLock scope(lock);
    return categoryAt(categoryIndex).items;
}

juce::String FileLibrary::getItemName(int categoryIndex, int itemIndex) const {
    const juce::ScopedLock scope(lock);
    return itemAt(categoryIndex, itemIndex).name;
}

int FileLibrary::firstUserCategory() const {
    const juce::ScopedLock scope(lock);
    for (const auto& category : categories)
        if (category.isUser)
            return category.index;
    return -1;
}

bool FileLibrary::isValidIndex(int categoryIndex, int itemIndex) const {
    const juce::ScopedLock scope(lock);
    return itemAt(categoryIndex, itemIndex).valid;
}

// If several names differ only in letter case, the first in the list is taken.
LibraryItem FileLibrary::findItemByName(const juce::String& name, int categoryIndex) const {
    const juce::ScopedLock scope(lock);
    return findItem(categoryAt(categoryIndex).items,
                    [&](const LibraryItem& item) { return item.name.equalsIgnoreCase(name); });
}

bool FileLibrary::wouldReplaceFile(const juce::String& name, int categoryIndex) const {
    const juce::ScopedLock scope(lock);
    const LibraryCategory& category = categoryAt(categoryIndex);
    juce::File location;
    if (!category.isUser || !isLegalItemName(name) || !folder.findInUserFolder(category.folder, location))
        return false;

    // Letter case counts for nothing: on Windows both spellings name one file, and elsewhere a save deletes the
    // listed old spelling.
    const juce::String fileName = itemFileName(name);
    // Asks the folder and not the list, so a file that another instance saved since the last scan
    // counts too, as does one whose contents are not valid.
    const auto files = AppDataFolder::listFiles(location, juce::File::findFiles, itemFilePattern());
    return std::any_of(files.begin(), files.end(),
                       [&](const juce::File& file) { return file.getFileName().equalsIgnoreCase(fileName); });
}

LibraryItem FileLibrary::getCurrentItem() const {
    const juce::ScopedLock scope(lock);
    return currentItem;
}

// A failed choice leaves the current item as it was, which `nextItem` relies on.
bool FileLibrary::selectItem(int categoryIndex, int itemIndex) {
    const juce::ScopedLock scope(lock);
    const LibraryItem item = itemAt(categoryIndex, itemIndex);
    if (item.valid)
        currentItem = item;
    return item.valid;
}

// Searches the categories in order. If two of them match, the second is tried when the first lacks
// the item. The caller holds the lock.
template <typename CategoryTest, typename ItemTest>
bool FileLibrary::selectFirst(CategoryTest isCategory, ItemTest isItem) {
    for (const auto& category : categories) {
        if (!isCategory(category))
            continue;
        if (const LibraryItem item = findItem(category.items, isItem); item.valid) {
            currentItem = item;
            return true;
        }
    }
    return false;
}

bool FileLibrary::selectItemByName(const juce::String& categoryName, const juce::String& itemName) {
    const juce::ScopedLock scope(lock);
    if (selectFirst([&](const LibraryCategory& category) { return category.name == categoryName; },
                    [&](const LibraryItem& item) { return item.name == itemName; }))
        return true;
    // The name that was asked for is kept, so `getCurrentItem` still tells which item is missing.
    currentItem.valid = false;
    currentItem.name = itemName;
    return false;
}

// Where several names share a hash, the first match is taken. Unlike in `selectItemByName`, a miss
// leaves the current item alone.
bool FileLibrary::selectItemByNameHashes(int categoryNameHash, int itemNameHash) {
    const juce::ScopedLock scope(lock);
    return selectFirst([&](const LibraryCategory& category) { return category.name.hashCode() == categoryNameHash; },
                       [&](const LibraryItem& item) { return item.name.hashCode() == itemNameHash; });
}

void FileLibrary::invalidateCurrentItem() {
    const juce::ScopedLock scope(lock);
    // The name and the indices stay, but `nextItem` and `previousItem` give the error item until
    // another one is selected.
    currentItem.valid = false;
}

void FileLibrary::setCurrentItemName(const juce::String& fileName) {
    const juce::ScopedLock scope(lock);
    currentItem.valid = false;
    currentItem.name = buildItemName(fileName, true);
}

bool FileLibrary::hasNextItem() const {
    const juce::ScopedLock scope(lock);
    if (!currentItem.valid)
        return false;
    if (isValidIndex(currentItem.categoryIndex, currentItem.itemIndex + 1))
        return true;
    // Only the last category is looked into, since it is the user's and often empty.
    const int next = currentItem.categoryIndex + 1, last = categories.size() - 1;
    // With three categories, leaving category 0 gives 1 < 2, which is enough. Leaving category 1
    // gives 2, so item 0 there must be valid. From category 2 the index 3 is out of range and the
    // answer is false.
    return next < last || isValidIndex(next, 0);
}

LibraryItem FileLibrary::nextItem() {
    const juce::ScopedLock scope(lock);
    if (!hasNextItem())
        return errorItem();
    // If the category has no further item, the failed call has changed nothing, so the next line
    // still counts from the old item.
    if (!selectItem(currentItem.categoryIndex, currentItem.itemIndex + 1))
        selectItem(currentItem.categoryIndex + 1, 0);
    return currentItem;
}

LibraryItem FileLibrary::previousItem() {
    const juce::ScopedLock scope(lock);
    const int category = currentItem.categoryIndex, item = currentItem.itemIndex;
    if (!currentItem.valid || (category == 0 && item == 0))
        return errorItem();
    // Item 0 steps back to the last item of the category before. Item 0 of category 0 has already
    // returned above, so `category - 1` does not become negative.
    if (item > 0)
        selectItem(category, item - 1);
    else
        selectItem(category - 1, categoryAt(category - 1).items.size() - 1);
    return currentItem;
}

std::optional<juce::MemoryBlock> FileLibrary::readItemFile(int categoryIndex, int itemIndex) const {
    const juce::ScopedLock scope(lock);
    const LibraryItem item = itemAt(categoryIndex, itemIndex);
    return item.valid ? folder.readFile(item.path) : std::nullopt;
}

std::optional<juce::MemoryBlock> FileLibrary::loadItemData(int categoryIndex, int itemIndex) const {
    const auto file = readItemFile(categoryIndex, itemIndex);
    // Checked again, since the file may have changed after the scan that listed it.
    return file ? validateItemData(asBytes(*file)) : std::nullopt;
}

/// The item of exactly that name or, failing that, one that differs in letter case.
LibraryItem FileLibrary::findNamesake(const juce::String& name, int categoryIndex) const {
    const LibraryItem exact =
        findItem(categoryAt(categoryIndex).items, [&](const LibraryItem& item) { return item.name == name; });
    return exact.valid ? exact : findItemByName(name, categoryIndex);
}

bool FileLibrary::saveItem(const juce::MemoryBlock& data, const juce::String& name, int categoryIndex) {
    const juce::ScopedLock scope(lock);
    // Empty data is refused because the file would be a header with nothing behind it, which
    // `findPayload` does not accept.
    if (!categoryAt(categoryIndex).isUser || !isLegalItemName(name) || data.isEmpty())
        return false;

    scanCategory(categoryIndex); // Another instance may have saved since the last look.
    // Looked up before the write, while the list still shows the old spelling: saving "Lead" over
    // "lead" finds "lead" here.
    const LibraryItem replaced = findNamesake(name, categoryIndex);

    const juce::String fileName = itemFileName(name);
    // `addHeader` changes the block it is given, so it gets a copy of the caller's data.
    juce::MemoryBlock file = data;
    addHeader(file);
    if (!folder.writeFile(userFolder, fileName, file))
        return false;
    scanCategory(categoryIndex);
    removeOldSpelling(replaced, fileName);

    // Looked up anew, since the scans may have given the item another index.
    const LibraryItem saved = findNamesake(name, categoryIndex);
    return saved.valid && selectItem(categoryIndex, saved.itemIndex);
}

/// Where letter case tells files apart, the old spelling now stands beside the new one. Elsewhere both name the file
/// just written, so the old one is deleted only if the folder lists the two.
void FileLibrary::removeOldSpelling(const LibraryItem& replaced, const juce::String& newFileName) {
    const auto isListed = [&](const juce::String& fileName) {
        // Reads the list as last scanned, so `saveItem` has to scan between the write and this
        // call.
        const auto& items = categoryAt(replaced.categoryIndex).items;
        return std::any_of(items.begin(), items.end(),
                           [&](const LibraryItem& item) { return juce::File(item.path).getFileName() == fileName; });
    };
    const juce::File old(replaced.path);
    if (old.getFileName() != newFileName && isListed(old.getFileName()) && isListed(newFileName) && old.deleteFile())
        scanCategory(replaced.categoryIndex);
}

bool FileLibrary::deleteItem(int categoryIndex, int itemIndex) {
    const juce::ScopedLock scope(lock);
    if (!categoryAt(categoryIndex).isUser)
        return false;
    // After the deletion this index belongs to the item that followed, so the selection is dropped
    // before it could pass on to that one.
    if (currentItem.categoryIndex == categoryIndex && currentItem.itemIndex == itemIndex)
        currentItem.valid = false;

    const LibraryItem item = itemAt(categoryIndex, itemIndex);
    if (!item.valid || !juce::File(item.path).deleteFile())
        return false;
    scanCategory(categoryIndex);
    return true;
}

std::optional<juce::MemoryBlock> FileLibrary::validateItemData(Bytes data) {
    const auto payload = findPayload(data);
    // Copied, because the payload is only a view, and in `loadItemData` the bytes behind it are
    // gone when the call returns.
    return payload ? std::optional{juce::MemoryBlock(payload->data(), payload->size())} : std::nullopt;
}

// Builds the file in a second block and moves that into `data`, which puts the header in front of
// the payload. The fields and their order must match what `findPayload` reads.
void FileLibrary::addHeader(juce::MemoryBlock& data) {
    juce::MemoryBlock file;
    ByteWriter writer(file);
    writer.write<std::uint32_t>(firstMagic);
    writer.write<std::uint32_t>(secondMagic);
    writer.write<std::uint32_t>(libraryVersion);
    writer.write<std::uint32_t>(static_cast<std::uint32_t>(headerSize + data.getSize()));
    writer.writeBytes(asBytes(data));
    data = std::move(file);
}

juce::String FileLibrary::buildItemName(const juce::String& fileName, bool keepWhole) {
    // Without an underscore the cut below would leave an empty name.
    if (!keepWhole && !fileName.containsChar('_'))
        return "Unknown name";
    // The first underscore and the last dot count: "03_Warm_Pad.v2.x" gives "Warm_Pad.v2", or
    // "03_Warm_Pad.v2" if kept whole.
    const auto name = keepWhole ? fileName : fileName.fromFirstOccurrenceOf("_", false, false);
    return name.upToLastOccurrenceOf(".", false, false);
}

bool FileLibrary::isLegalItemName(const juce::String& name) {
    // The first test refuses an empty name as well as "..", and the separators are refused so that
    // the file stays in its folder. The limit counts bytes, not characters: 120 letters of two
    // bytes each just fit.
    return !name.containsOnly(". ") && !name.containsAnyOf("/\\:*?\"<>|") && !hasControlCharacter(name) &&
           !isDeviceName(name) && name.getNumBytesAsUTF8() <= longestNameInBytes;
}

} // namespace vispel
