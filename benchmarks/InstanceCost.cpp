/*
 * Measures the memory, the start-up time and the instrument change of a plug-in instance. The
 * states come from a linked-in processor that is gone before the memory baseline is read. The
 * plug-in is then loaded, timed through every state, and played in each to find the most memory it
 * holds. The start-up instances come last, as their memory would count too.
 */
#include "benchmarks/Costs.h"
#include "benchmarks/Measuring.h"
#include "engine/RivlonAudioProcessor.h"
#include "host/HostedPlugin.h"
#include "host/Player.h"

#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace vispel::bench {
namespace {

constexpr int blockSize = 512, repeats = 5;

// Counts the whole process, so a caller must subtract an earlier reading. 10000 pages of 4096
// bytes are 40.96 MB.
double residentMegabytes() {
    double totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// One state for each instrument.
std::vector<juce::MemoryBlock> makeInstrumentStates() {
    RivlonAudioProcessor processor;
    std::vector<juce::MemoryBlock> states;
    for (int instrument = 0; instrument < instrumentCount; ++instrument) {
        processor.selectInstrument(instrument);
        processor.getStateInformation(states.emplace_back());
    }
    return states;
}

/// The instances stay, as those of a project do, so that none finds the memory of the one before.
double secondsToStart(const juce::PluginDescription& description) {
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances(repeats);
    std::vector<double> seconds;
    for (auto& instance : instances)
        seconds.push_back(secondsFor(Clock::wall, [&] {
            instance = juce::VSTPluginFormat().createInstanceFromDescription(description, sampleRateHz, blockSize);
            instance->prepareToPlay(sampleRateHz, blockSize);
        }));
    return median(seconds);
}

double secondsForSlowestInstrument(const host::HostedPlugin& plugin, const std::vector<juce::MemoryBlock>& states) {
    std::vector<std::vector<double>> seconds(states.size());
    // Going round all the instruments makes each load a change from another one, and spreads a
    // passing disturbance over them instead of spoiling one median.
    for (int round = 0; round < repeats; ++round)
        for (std::size_t i = 0; i < states.size(); ++i)
            seconds[i].push_back(secondsFor(Clock::wall, [&] { plugin.setChunk(states[i]); }));
    // Picks the instrument by its median, so that a single slow load does not decide.
    return median(std::ranges::max(seconds, {}, median));
}

} // namespace

void reportInstanceCost(const juce::File& file) {
    const auto states = makeInstrumentStates();
    malloc_trim(0); // Or the plug-in would move into what that has left, and seem smaller.
    // Read before the plug-in is opened, so that the difference includes its code.
    const double megabytesBefore = residentMegabytes();

    const host::HostedPlugin plugin(file);
    host::Player player(*plugin, sampleRateHz, blockSize);
    const double changeSeconds = secondsForSlowestInstrument(plugin, states);
    double megabytes = 0;
    for (const auto& state : states) {
        plugin.setChunk(state);
        player.play(player.samplesIn(1));
        // Measured after playing, so that memory first touched by the sound counts.
        megabytes = std::max(megabytes, residentMegabytes() - megabytesBefore);
    }

    printHeading("An instance, by the wall clock");
    printFigure("Constructed and prepared", 1000 * secondsToStart(plugin->getPluginDescription()), "ms", 200);
    printFigure("Change to the slowest instrument", 1000 * changeSeconds, "ms", 30);
    printFigure("Most memory held, with its code", megabytes, "MB", 50);
}

} // namespace vispel::bench
