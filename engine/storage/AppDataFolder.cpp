/*
 * Finds, lists, reads and writes files below one folder that belongs to the product. The static
 * functions work on the folders they are handed, while an object keeps its product folder in
 * `root` and looks up relative paths from there. Contents go through the helpers of FileAccess, so
 * a read or a write either succeeds whole or reports failure.
 */
#include "engine/storage/AppDataFolder.h"

#include "engine/storage/FileAccess.h"

#include <algorithm>
#include <cstdio>

namespace vispel {

namespace {

// Leading, trailing and doubled slashes leave no empty piece: "/a//b/" gives "a" and "b".
juce::StringArray splitPath(const juce::String& relativePath) {
    auto pieces = juce::StringArray::fromTokens(relativePath, "/", "");
    pieces.removeEmptyStrings(false);
    return pieces;
}

/// `File::getChildFile` would take a name that starts with "~" for someone's home folder.
juce::File fileInside(const juce::File& folder, const juce::String& name) {
    return juce::File(juce::File::addTrailingSeparator(folder.getFullPathName()) + name);
}

} // namespace

juce::File AppDataFolder::getSystemDataFolder() {
#if JUCE_LINUX || JUCE_BSD
    const auto chosen = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
    if (chosen.startsWithChar('/')) // By the convention, a relative path is ignored.
        return juce::File(chosen);
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".local/share");
#else
    return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory);
#endif
}

juce::File AppDataFolder::getProductFolder(const juce::String& productName, const juce::File& dataFolder) {
    return dataFolder.getChildFile(product::maker).getChildFile(productName);
}

juce::File AppDataFolder::resolve(const juce::String& productName, const juce::String& relativePath,
                                  const juce::File& dataFolder) {
    juce::File current = getProductFolder(productName, dataFolder);
    // Once a step is missing, `current` stays on it and the last test fails. Without this check a
    // later ".." could lead back out of the missing folder to one that exists.
    for (const auto& piece : splitPath(relativePath))
        if (current.exists())
            current = current.getChildFile(piece);
    return current.exists() ? current : juce::File();
}

juce::Array<juce::File> AppDataFolder::listFiles(const juce::File& folder, int whatToFind,
                                                 const juce::String& wildcard) {
    juce::Array<juce::File> files;
    if (!folder.isDirectory())
        return files;

    // The systems' own matching differs on letter case and on short names, so it is done here.
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", whatToFind))
        if (entry.getFile().getFileName().matchesWildcard(wildcard, true))
            files.add(entry.getFile());

    // Names that differ only in letter case are equal to the first comparison, so an exact one
    // settles their order: "A.x" comes before "a.x", whatever order the system listed them in.
    std::sort(files.begin(), files.end(), [](const juce::File& a, const juce::File& b) {
        const int order = a.getFullPathName().compareIgnoreCase(b.getFullPathName());
        return order != 0 ? order < 0 : a.getFullPathName() < b.getFullPathName();
    });
    return files;
}

AppDataFolder::AppDataFolder(const juce::String& productName, const char* appGroupId, const juce::File& dataFolder)
    : groupId(appGroupId), root(getProductFolder(productName, dataFolder)) {}

bool AppDataFolder::findInUserFolder(const juce::String& relativePath, juce::File& result) const {
    result = root.getChildFile(relativePath);
    return result.exists();
}

bool AppDataFolder::findInFactoryFolder(const juce::String& relativePath, juce::File& result) const {
    return findInUserFolder(relativePath, result);
}

std::optional<juce::MemoryBlock> AppDataFolder::readFile(const juce::String& relativePath) const {
    // `getChildFile` takes an absolute path as it is, which lets FileLibrary pass the full path of
    // a listed file.
    return readWholeFile(root.getChildFile(relativePath));
}

bool AppDataFolder::writeFile(const juce::String& folderPath, const juce::String& fileName,
                              const juce::MemoryBlock& data) const {
    juce::File folder = root;
    // The folders are made one by one from `root` down, so a file that stands where a folder is
    // needed ends the write before anything is created below it.
    for (const auto& piece : splitPath(folderPath)) {
        folder = folder.getChildFile(piece);
        if (folder.existsAsFile()) {
            std::fputs("Invalid path (pathname is file)\n", stdout);
            return false;
        }
        folder.createDirectory(); // If this fails, so does the write.
    }

    const juce::File target = fileInside(folder, fileName);
    // `deleteFile` also succeeds if there was no file, so writing empty data twice gives true both
    // times.
    return data.isEmpty() ? target.deleteFile() : replaceFileAtomically(target, asBytes(data));
}

} // namespace vispel
