/*
 * Synthesises every instrument's archive into the folder named on the command line. Worker threads
 * take recipe indices from a shared counter until none is left, and print progress after each
 * archive is written. A worker's exception travels through its future to main(), which prints it
 * and returns a failure code.
 */
#include "content/sound/instruments/InstrumentArchive.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace vispel::content {
namespace {

/// Throws what the first worker to fail has thrown.
void buildInstruments(const juce::File& folder) {
    const std::span<const Recipe> recipes = allRecipes();
    std::atomic<std::size_t> taken = 0, finished = 0;
    const auto work = [&] {
        for (std::size_t index = taken++; index < recipes.size(); index = taken++) {
            const std::string name(recipes[index].archiveName);
            archiveOf(record(recipes[index])).writeTo(folder.getChildFile(name));
            std::printf("Instrument %zu of %zu: %s\n", ++finished, recipes.size(), name.c_str());
            std::fflush(stdout);
        }
    };

    // hardware_concurrency() may return 0, which the clamp raises to 1.
    std::vector<std::future<void>> workers(
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, recipes.size()));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, work);
    // If get() throws, the remaining futures still wait for their workers as they are destroyed.
    for (auto& worker : workers)
        worker.get();
}

} // namespace
} // namespace vispel::content

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\nSynthesises the instrument archives into FOLDER.\n", argv[0]);
        return EXIT_FAILURE;
    }
    try {
        vispel::content::buildInstruments(
            juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1])));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
