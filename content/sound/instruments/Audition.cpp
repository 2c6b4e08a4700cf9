/*
 * Renders recipes from the command line and saves a handful of their sounds. `main` chooses the
 * recipes, `audition` records one in full and picks from its variants, and `write` converts each
 * pick to 16-bit PCM on its way to disk. Recipes are handled one after another, and the first
 * exception ends the run with a failure code.
 */
#include "content/packing/OutputFile.h"
#include "content/packing/PcmEncoding.h"
#include "content/sound/instruments/InstrumentSamples.h"

#include <cstdio>
#include <cstdlib>

// Writes a few samples of each instrument as plain WAV files, to listen to or to measure while a recipe is tuned.

namespace vispel::content {
namespace {

// Indexed by key-set number, so it must keep the order of the archive's key sets and have a name
// for each.
constexpr std::array keySetNames{"brush_on", "brush_off", "low_closed", "low_open", "high_closed", "high_open"};

void write(const juce::File& folder, const juce::String& name, const Signal& sound) {
    writeOutputFile(folder.getChildFile(name + ".wav"), encodeWav(toPcm16(sound)));
}

/// The softest, a middle and the hardest variant of each key set, and the slowest and the fastest loop.
void audition(const Recipe& recipe, const juce::File& folder) {
    const InstrumentSamples samples = record(recipe);
    const std::array efforts{"soft", "medium", "hard"};
    for (std::size_t keySet = 0; keySet < samples.keySets.size(); ++keySet) {
        const std::vector<Signal>& variants = samples.keySets[keySet];
        // Eight variants give picks 0, 4 and 7; a single one is written three times. The list must
        // not be empty, or `size() - 1` would wrap around.
        const std::array picks{std::size_t{0}, variants.size() / 2, variants.size() - 1};
        for (std::size_t pick = 0; pick < picks.size(); ++pick)
            write(folder, juce::String(keySetNames[keySet]) + "_" + efforts[pick], variants[picks[pick]]);
    }
    write(folder, "loop_slowest", samples.loops.front());
    write(folder, "loop_fastest", samples.loops.back());
}

} // namespace
} // namespace vispel::content

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s FOLDER [ARCHIVE...]\n"
                     "Writes soft, medium and hard hits and the slowest and fastest loop of each instrument, or of\n"
                     "those named (as \"Djembe.qsa\"), into a folder of its archive's name under FOLDER.\n",
                     argv[0]);
        return EXIT_FAILURE;
    }
    // An absolute FOLDER is used as it stands, since `getChildFile` only appends relative paths.
    const juce::File root = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    try {
        for (const vispel::content::Recipe& recipe : vispel::content::allRecipes()) {
            const juce::String archive(std::string(recipe.archiveName));
            bool wanted = argc == 2;
            for (int i = 2; i < argc; ++i)
                wanted = wanted || archive == juce::String::fromUTF8(argv[i]);
            if (!wanted)
                continue;
            vispel::content::audition(recipe, root.getChildFile(archive.upToLastOccurrenceOf(".", false, false)));
            std::printf("%s\n", archive.toRawUTF8());
            // Shows progress after each recipe even if the output is piped and so buffered.
            std::fflush(stdout);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
