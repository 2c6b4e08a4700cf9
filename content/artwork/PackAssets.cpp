// vispel_pack_assets <archive> <file>...
// A file given by a relative path is stored under that path, any other under its bare name.

#include "content/packing/ArchiveWriter.h"

#include <iostream>
#include <stdexcept>

namespace {

// An absolute path comes back as it is, a relative one is taken from the working directory.
juce::File resolve(const juce::String& path) {
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

juce::MemoryBlock readFile(const juce::File& file) {
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
        throw std::runtime_error("Cannot read " + file.getFullPathName().toStdString());
    return data;
}

void pack(const juce::String& archivePath, const juce::StringArray& paths) {
    vispel::content::ArchiveWriter archive;
    for (const auto& path : paths) {
        const auto file = resolve(path);
        archive.add(juce::File::isAbsolutePath(path) ? file.getFileName() : path, readFile(file));
    }
    // Written only once every file has been read, so an unreadable one stops the run before the
    // archive is touched.
    archive.writeTo(resolve(archivePath));
}

} // namespace

int main(int argc, char* argv[]) {
    // The program's name, the archive and at least one file.
    if (argc < 3) {
        std::cerr << "Usage: vispel_pack_assets <archive> <file>...\n";
        return EXIT_FAILURE;
    }
    try {
        // Building a juce::String straight from a char pointer expects ASCII, hence fromUTF8.
        juce::StringArray paths;
        for (int i = 2; i < argc; ++i)
            paths.add(juce::String::fromUTF8(argv[i]));
        pack(juce::String::fromUTF8(argv[1]), paths);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // The failing exit code lets a calling build stop.
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
