/*
 * Writes one binary file for each reverb character into the folder named by the argument: its
 * values as floats, then a closing 32-bit word. An exception ends the run with its message on
 * stderr and a failing exit code.
 */
#include "content/packing/OutputFile.h"
#include "content/reverb/ReverbCharacters.h"
#include "engine/storage/ByteWriter.h"

#include <iostream>

int main(int argc, char** argv) try {
    using namespace vispel::content;
    if (argc != 2)
        throw std::invalid_argument{"Usage: vispel_make_reverb_characters FOLDER"};
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));

    for (std::size_t character = 0; character < reverbCharacterFiles.size(); ++character) {
        juce::MemoryBlock data;
        vispel::ByteWriter writer{data};
        // A file is a column of the table, so it takes one value from each row.
        for (const auto& row : reverbCharacterValues)
            writer.write<float>(row[character]);
        writer.write<std::int32_t>(reverbCharacterLastWords[character]);
        writeOutputFile(folder.getChildFile(reverbCharacterFiles[character]), data);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
