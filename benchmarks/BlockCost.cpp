#include "benchmarks/Costs.h"
#include "benchmarks/FullLoad.h"
#include "benchmarks/Measuring.h"
#include "host/Player.h"

#include <deque>
#include <functional>

namespace vispel::bench {
namespace {

// The contenders take short turns, so that whatever else the machine does, it does to all of them.
constexpr int samplesPerTurn = 16384, warmUpTurns = 4, turnCount = 200;

/// The lengths of the calls in which a host hands over one period of its audio, as from a host that splits its periods
/// at automation points and loop ends.
struct BlockPattern {
    const char* name;
    std::vector<int> lengths;
    bool splitsAtRandom = false; ///< Each period, its one length is split in two at a point of its own.

    [[nodiscard]] int maximumBlockSize() const { return std::ranges::max(lengths); }
};

/// A plug-in that is being timed: the instrument under a load or, without one, an effect that is fed noise.
class Contender {
public:
    Contender(const juce::File& file, BlockPattern blockPattern, std::optional<FullLoad> loadToPlay = {})
        : load(loadToPlay),
          pattern(std::move(blockPattern)),
          plugin(file),
          player(*plugin, sampleRateHz, pattern.maximumBlockSize()),
          block(2, pattern.maximumBlockSize()) {
        if (load)
            plugin.setChunk(load->makeState());
        player.transport.playing = true;
        for (int sample = 0; sample < warmUpTurns * samplesPerTurn;)
            sample += playPeriod().second;
    }

    Contender(const juce::File& file, int blockSize, std::optional<FullLoad> loadToPlay = {})
        : Contender(file, {"", {blockSize}}, loadToPlay) {}

    /// Times each period, and the turn as their sum.
    void takeTurn() {
        const auto [seconds, samples] = takePeriodTimedTurn();
        turnPercents.push_back(percentOfTime(seconds, samples));
    }

    /// Times each period, for the slowest, and gives the seconds and samples of them all.
    std::pair<double, int> takePeriodTimedTurn() {
        double seconds = 0;
        int samples = 0;
        while (samples < samplesPerTurn) {
            const auto [periodSeconds, periodSamples] = playPeriod();
            periodPercents.push_back(percentOfTime(periodSeconds, periodSamples));
            seconds += periodSeconds;
            samples += periodSamples;
        }
        return {seconds, samples};
    }

    /// Times the turn as a whole. Reading the clock costs about half as much as a block of a single sample.
    void takeTurnUntimedBlocks() {
        int samples = 0;
        const double seconds = secondsFor(Clock::thread, [&] {
            while (samples < samplesPerTurn)
                samples += playPeriodUntimed();
        });
        turnPercents.push_back(percentOfTime(seconds, samples));
    }

    [[nodiscard]] double percentOfCore() const { return median(turnPercents); }

    /// Of the time that a period lasts.
    [[nodiscard]] double slowestInThousandPercent() const { return quantile(periodPercents, 0.999); }

private:
    static double percentOfTime(double seconds, int numSamples) { return 100 * seconds * sampleRateHz / numSamples; }

    /// Its seconds and its samples.
    std::pair<double, int> playPeriod() {
        int samples = 0;
        const double seconds = secondsFor(Clock::thread, [&] { samples = playPeriodUntimed(); });
        return {seconds, samples};
    }

    int playPeriodUntimed() {
        int samples = 0;
        for (const int length : pattern.lengths) {
            if (pattern.splitsAtRandom) {
                const int first = 1 + random.nextInt(length - 1);
                playCall(first);
                playCall(length - first);
            } else {
                playCall(length);
            }
            samples += length;
        }
        return samples;
    }

    void playCall(int length) {
        juce::AudioBuffer<float> call(block.getArrayOfWritePointers(), block.getNumChannels(), length);
        auto midi = nextMidi(call);
        player.playBlock(call, midi);
    }

    /// Also fills the call with noise for an effect.
    juce::MidiBuffer nextMidi(juce::AudioBuffer<float>& call) {
        const int length = call.getNumSamples();
        auto midi = load ? load->makeMidi(songSample, length) : juce::MidiBuffer();
        songSample += length;
        for (int channel = 0; !load && channel < call.getNumChannels(); ++channel)
            std::generate_n(call.getWritePointer(channel), length, [this] { return noise.nextFloat() - 0.5f; });
        return midi;
    }

    const std::optional<FullLoad> load;
    const BlockPattern pattern;
    const host::HostedPlugin plugin;
    host::Player player;
    juce::AudioBuffer<float> block;
    juce::Random noise, random{1};
    int songSample = 0;
    std::vector<double> periodPercents, turnPercents;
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

void reportUnevenBlockCost(const juce::File& plugin, const juce::File& yardstick) {
    constexpr int evenBlockSize = 64;
    const BlockPattern patterns[] = {{"63, 64, 63, 64 ...", {63, 64}},
                                     {"1, 32, 1, 32 ...", {1, 32}},
                                     {"17, 495 ...", {17, 495}},
                                     {"512 split at a random point", {512}, true}};
    std::deque<Contender> contenders;
    for (const auto& pattern : patterns)
        contenders.emplace_back(plugin, pattern, FullLoad{});
    const Contender& even = contenders.emplace_back(plugin, evenBlockSize, FullLoad{});
    const Contender& reverbAlone = contenders.emplace_back(yardstick, evenBlockSize);
    // The patterns' periods differ in length, and reading the clock costs about half as much as a call of a sample, so
    // a read in each period would weigh most on the shortest. The cost per sample comes from turns timed whole, and the
    // slowest period from turns of their own.
    for (int turn = 0; turn < turnCount; ++turn)
        for (auto& contender : contenders) {
            contender.takeTurnUntimedBlocks();
            contender.takePeriodTimedTurn();
        }

    printHeading("Full load at 48 kHz in uneven blocks, in thread CPU time");
    printFigure("The whole instrument in blocks of 64", even.percentOfCore(), "% of a core");
    printFigure("The yardstick in blocks of 64", reverbAlone.percentOfCore(), "% of a core");
    for (std::size_t i = 0; i < std::size(patterns); ++i) {
        printFigure(patterns[i].name, contenders[i].percentOfCore(), "% of a core");
        printFigure("  against the yardstick", contenders[i].percentOfCore() / reverbAlone.percentOfCore(), "times");
        printFigure("  against blocks of 64", contenders[i].percentOfCore() / even.percentOfCore(), "times", 1);
        printFigure("  slowest period in a thousand", contenders[i].slowestInThousandPercent(), "% of its time", 25);
    }
}

} // namespace vispel::bench
