#include "content/packing/OutputFile.h"

#include "engine/storage/FileAccess.h"
#include "engine/storage/FileLibrary.h"

#include <filesystem>
#include <stdexcept>

namespace vispel::content {

namespace {

std::filesystem::path toPath(const juce::File& file) {
    const std::string utf8 = file.getFullPathName().toStdString();
    return std::u8string(utf8.begin(), utf8.end());
}

} // namespace

void writeOutputFile(const juce::File& file, const juce::MemoryBlock& data) {
    // Unlike JUCE's, this is not put off by another builder that creates the same folders at the same moment.
    std::error_code ignored;
    std::filesystem::create_directories(toPath(file.getParentDirectory()), ignored);
    if (!replaceFileAtomically(file, asBytes(data)))
        throw std::runtime_error("Cannot write " + file.getFullPathName().toStdString());
}

void writeItemFile(const juce::File& file, juce::MemoryBlock payload) {
    FileLibrary::addHeader(payload);
    writeOutputFile(file, payload);
}

} // namespace vispel::content
