/*
 * Command-line tool that synthesises every room recipe in turn and writes each as a 16-bit WAV
 * file into the folder given as its only argument.
 */
#include "content/packing/OutputFile.h"
#include "content/packing/PcmEncoding.h"
#include "content/sound/rooms/RoomSynthesis.h"

#include <iostream>

namespace vispel::content {
namespace {

juce::MemoryBlock toWav(const RoomResponse& response) {
    std::vector<float> interleaved;
    // WAV wants the channels' samples side by side within each frame. The first channel sets the
    // length, so the others must not be shorter.
    for (std::size_t i = 0; i < response[0].size(); ++i)
        for (const auto& channel : response)
            interleaved.push_back(channel[i]);
    return encodeWav(toPcm16(interleaved), static_cast<int>(response.size()), roomSampleRateHz);
}

} // namespace
} // namespace vispel::content

int main(int argc, char** argv) try {
    using namespace vispel::content;
    if (argc != 2)
        throw std::invalid_argument{"Usage: vispel_make_rooms FOLDER"};
    // An absolute path is taken as it is, a relative one from the working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));

    for (const RoomRecipe& recipe : roomRecipes)
        writeOutputFile(folder.getChildFile(recipe.fileName), toWav(synthesiseRoom(recipe)));
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    // The first exception ends the run, leaving later recipes unrendered.
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
