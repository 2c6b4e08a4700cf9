/*
 * Builds the factory folders from a notation file and the built-in presets: it checks the
 * arguments, parses the text and writes the result. A failure on the way ends with its message on
 * stderr and a failing exit code.
 */
#include "content/factory/FactoryFolders.h"
#include "content/factory/Require.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main(int argc, char** argv) try {
    using namespace vispel::content;
    require(argc == 3, "Usage: vispel_make_factory SEQUENCES.txt PRODUCT_FOLDER");
    // A relative path counts from the working directory, while `getChildFile` takes an absolute
    // one as it is.
    const auto fileAt = [](const char* path) {
        return juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(path));
    };
    const juce::File notation = fileAt(argv[1]);
    require(notation.existsAsFile(), "Cannot read " + notation.getFullPathName());

    const juce::ScopedJuceInitialiser_GUI juce; // A processor expects a message thread.
    writeFactoryFolders(fileAt(argv[2]), readSequenceNotation(notation.loadFileAsString()), factoryPresets());
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
