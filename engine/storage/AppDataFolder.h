#pragma once

#include "engine/storage/ByteReader.h"

namespace vispel {

namespace product {
inline constexpr const char* maker = "Quellstad";
inline constexpr const char* name = "Vispel";
inline constexpr const char* appGroupId = "group.com.quellstad.vispel";
} // namespace product

/// The product's folder, "Quellstad/<product name>" below the common application-data folder, where everything that
/// the plug-in reads or writes lies. Relative paths are separated by "/" on every system.
/// Nothing changes after construction, so any thread but the audio thread may call.
class AppDataFolder {
public:
    /// JUCE's common application-data folder on Windows. On Linux, where that is /opt and a user cannot save,
    /// $XDG_DATA_HOME or else ~/.local/share.
    [[nodiscard]] static juce::File getSystemDataFolder();

    /// Whether it exists or not.
    [[nodiscard]] static juce::File getProductFolder(const juce::String& productName,
                                                     const juce::File& dataFolder = getSystemDataFolder());

    /// The file or folder below the product folder, or `juce::File()` if it or a folder on the way is missing.
    [[nodiscard]] static juce::File resolve(const juce::String& productName, const juce::String& relativePath,
                                            const juce::File& dataFolder = getSystemDataFolder());

    /// The direct entries of `folder` that match `wildcard`, sorted by name; both without regard to letter case.
    /// `whatToFind` is `juce::File::findFiles` or `juce::File::findDirectories`.
    [[nodiscard]] static juce::Array<juce::File> listFiles(const juce::File& folder, int whatToFind,
                                                           const juce::String& wildcard);

    /// Touches no file.
    AppDataFolder(const juce::String& productName, const char* appGroupId,
                  const juce::File& dataFolder = getSystemDataFolder());

    [[nodiscard]] const char* getAppGroupId() const noexcept { return groupId; }

    /// Sets `result` to the place that `relativePath` names, and tells whether anything exists there.
    bool findInUserFolder(const juce::String& relativePath, juce::File& result) const;
    bool findInFactoryFolder(const juce::String& relativePath, juce::File& result) const;

    /// All of a file below the user folder. An absolute path names its file directly.
    [[nodiscard]] std::optional<juce::MemoryBlock> readFile(const juce::String& relativePath) const;

    /// Creates the folders that are missing and replaces the file; a failure leaves the old file whole.
    /// Empty data leaves no file.
    [[nodiscard]] bool writeFile(const juce::String& folderPath, const juce::String& fileName,
                                 const juce::MemoryBlock& data) const;

private:
    const char* groupId;
    juce::File root; ///< User and factory items share it, and differ in the names of their folders.
};

} // namespace vispel
