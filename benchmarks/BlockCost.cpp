#include "benchmarks/Costs.h"
#include "benchmarks/FullLoad.h"
#include "benchmarks/Measuring.h"
#include "host/Player.h"

#include <deque>

namespace vispel::bench {
namespace {

// The contenders take short turns, so that whatever else the machine does, it does to all of them.
constexpr int samplesPerTurn = 16384, warmUpTurns = 4, turnCount = 200;

/// A plug-in that is being timed: the instrument under a load or, without one, an effect that is fed noise.
class Contender {
public:
    Contender(const juce::File& file, int blockSize, std::optional<FullLoad> loadToPlay = {})
        : load(loadToPlay), plugin(file), player(*plugin, sampleRateHz, blockSize), block(2, blockSize) {
        if (load)
            plugin.setChunk(load->makeState());
        player.transport.playing = true;
        for (int sample = 0; sample < warmUpTurns * samplesPerTurn; sample += blockSize)
            timeBlock();
    }

    void takeTurn() {
        double seconds = 0;
        for (int sample = 0; sample < samplesPerTurn; sample += block.getNumSamples())
            seconds += blockSeconds.emplace_back(timeBlock());
        turnSeconds.push_back(seconds);
    }

    /// Times the turn as a whole. Reading the clock costs about as much as a block of a single sample.
    void takeTurnUntimedBlocks() {
        turnSeconds.push_back(secondsFor(Clock::thread, [this] {
            for (int sample = 0; sample < samplesPerTurn; sample += block.getNumSamples())
                playBlock();
        }));
    }

    [[nodiscard]] double percentOfCore() const { return percentOfTime(median(turnSeconds), samplesPerTurn); }

    [[nodiscard]] double slowestInThousandPercent() const {
        return percentOfTime(quantile(blockSeconds, 0.999), block.getNumSamples());
    }

private:
    static double percentOfTime(double seconds, int numSamples) { return 100 * seconds * sampleRateHz / numSamples; }

    double timeBlock() {
        auto midi = nextMidi();
        return secondsFor(Clock::thread, [&] { player.playBlock(block, midi); });
    }

    void playBlock() {
        auto midi = nextMidi();
        player.playBlock(block, midi);
    }

    /// Also fills the block with noise for an effect.
    juce::MidiBuffer nextMidi() {
        const int length = block.getNumSamples();
        auto midi = load ? load->makeMidi(songSample, length) : juce::MidiBuffer();
        songSample += length;
        for (int channel = 0; !load && channel < block.getNumChannels(); ++channel)
            std::generate_n(block.getWritePointer(channel), length, [this] { return noise.nextFloat() - 0.5f; });
        return midi;
    }

    const std::optional<FullLoad> load;
    const host::HostedPlugin plugin;
    host::Player player;
    juce::AudioBuffer<float> block;
    juce::Random noise;
    int songSample = 0;
    std::vector<double> blockSeconds, turnSeconds;
};

/// A stage's share is what the instrument saves without it.
constexpr struct {
    const char* name;
    FullLoad without;
} stages[] = {{"  32 voices", {.voices = false}},
              {"  brush", {.brush = false}},
              {"  room", {.room = false}},
              {"  reverb", {.reverb = false}}};

} // namespace

void reportBlockCost(const juce::File& plugin, const juce::File& yardstick, int blockSize, double ratioLimit) {
    std::deque<Contender> contenders;
    for (const auto& stage : stages)
        contenders.emplace_back(plugin, blockSize, stage.without);
    const Contender& whole = contenders.emplace_back(plugin, blockSize, FullLoad{});
    const Contender& reverbAlone = contenders.emplace_back(yardstick, blockSize);
    for (int turn = 0; turn < turnCount; ++turn)
        for (auto& contender : contenders)
            contender.takeTurn();

    printHeading("Full load at 48 kHz in blocks of " + std::to_string(blockSize) + ", in thread CPU time");
    printFigure("The whole instrument", whole.percentOfCore(), "% of a core");
    double restPercent = 100;
    for (std::size_t i = 0; i < std::size(stages); ++i) {
        const double sharePercent = 100 * (1 - contenders[i].percentOfCore() / whole.percentOfCore());
        printFigure(stages[i].name, sharePercent, "% of that");
        restPercent -= sharePercent;
    }
    printFigure("  sequencer, filters, tone, wrapper and host", restPercent, "% of that");
    printFigure("The yardstick, one reverb alone", reverbAlone.percentOfCore(), "% of a core");
    printFigure("Ratio", whole.percentOfCore() / reverbAlone.percentOfCore(), "times", ratioLimit);
    printFigure("Slowest block in a thousand", whole.slowestInThousandPercent(), "% of its time", 25);
}

void reportTinyBlockCost(const juce::File& plugin, int blockSize, double percentLimit) {
    // Fewer turns than above: the figure is steady, and each block pays the whole fixed cost.
    constexpr int tinyBlockTurns = 12;
    Contender whole(plugin, blockSize, FullLoad{});
    for (int turn = 0; turn < tinyBlockTurns; ++turn)
        whole.takeTurnUntimedBlocks();

    printHeading("Full load at 48 kHz in blocks of " + std::to_string(blockSize) + ", in thread CPU time");
    printFigure("The whole instrument", whole.percentOfCore(), "% of a core", percentLimit);
}

} // namespace vispel::bench
