// What plug-in validators do, and some hosts too.

#include "host/Player.h"
#include "tests/plugin/BuiltPlugin.h"
#include "tests/support/Audio.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/RepeatingThread.h"

/// Asked for by LeakSanitizer. JUCE's VST2 hosting, not the plug-in, drops a list of X windows each time it opens one.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:XQueryTree";
}

namespace vispel::test {
namespace {

constexpr float audible = 0.02f, deafening = 8;

/// Plays a groove, with a hit on top, and returns the peak.
float playGroove(host::Player& player, int numSamples) {
    return peakOf(player.play(numSamples, midiOf({press(0, 48), press(0, 60), release(numSamples - 1, 48)})));
}

/// An audio thread that keeps a plug-in playing.
class Playing {
public:
    explicit Playing(juce::AudioProcessor& plugin) : player(plugin) {}

    [[nodiscard]] bool hasPlayed(int turns) const { return thread.turnsTaken() >= turns; }
    [[nodiscard]] bool soundsSafe() const { return peak > audible && peak < deafening; }

private:
    host::Player player;
    std::atomic<float> peak{0};
    RepeatingThread thread{[this](int) { peak = std::max(peak.load(), playGroove(player, 2048)); }};
};

class RoughHost : public BuiltPluginTest {
protected:
    RoughHost() { useDataIn(juce::File(VISPEL_DATA_DIR)); }
};

TEST_P(RoughHost, RateAndBlockSizeChangeWithoutARelease) {
    const auto plugin = load();
    host::Player player(*plugin);
    for (const double rateHz : {44100, 192000, 8000, 96000, 48000})
        for (const int blockSize : {1, 32768, 37, 512}) {
            player.prepare(rateHz, blockSize);
            const float peak = playGroove(player, 4096);
            EXPECT_TRUE(peak > audible && peak < deafening)
                << peak << " at " << rateHz << " Hz in blocks of " << blockSize;
        }
}

TEST_P(RoughHost, TheWindowOpensAndClosesWhileItPlays) {
    const auto plugin = load();
    const Playing playing(*plugin);
    for (const int openMs : {0, 100, 20, 0, 50}) {
        const std::unique_ptr<juce::AudioProcessorEditor> window(plugin->createEditorIfNeeded());
        ASSERT_NE(window, nullptr);
        window->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        window->setVisible(true);
        runMessageLoop(openMs);
        EXPECT_EQ(window->getWidth(), 1024);
        EXPECT_EQ(window->getHeight(), 540);
    }
    EXPECT_TRUE(runMessageLoopUntil([&] { return playing.hasPlayed(10); }));
    EXPECT_TRUE(playing.soundsSafe());
}

TEST_P(RoughHost, StateAndParametersArriveFromOtherThreads) {
    const auto plugin = load();
    const auto state = plugin.getChunk();
    const Playing playing(*plugin);
    const std::unique_ptr<juce::AudioProcessorEditor> window(plugin->createEditorIfNeeded());
    ASSERT_NE(window, nullptr);
    window->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    window->setVisible(true);

    std::atomic<bool> enough{false};
    const RepeatingThread states([&](int turn) {
        if (!enough)
            plugin.setChunk(turn % 2 == 0 ? state : plugin.getChunk());
    });
    const RepeatingThread automation(
        [&](int turn) { plugin->getParameters()[turn % 24]->setValue(static_cast<float>(turn % 7) / 8); });
    EXPECT_TRUE(runMessageLoopUntil([&] { return playing.hasPlayed(50) && states.turnsTaken() >= 50; }));

    // JUCE's VST3 hosting makes a state wait for the message thread, which must therefore outlast the last one.
    enough = true;
    const int lastTurn = states.turnsTaken();
    EXPECT_TRUE(runMessageLoopUntil([&] { return states.turnsTaken() > lastTurn; }));
    EXPECT_TRUE(playing.soundsSafe());
}

TEST_P(RoughHost, StateIsSavedAndLoadedOnTwoThreadsAtOnce) {
    const auto plugin = load();
    const auto state = plugin.getChunk();
    constexpr int callsInATurn = 10, turns = 20;

    // Either thread may still be copying a state out of the plug-in when the other saves or loads one.
    std::atomic<bool> enough{false};
    std::atomic<int> damaged{0};
    const auto saveAndCompare = [&] {
        if (plugin.getChunk() != state)
            ++damaged;
    };
    const RepeatingThread loads([&](int) {
        for (int i = 0; i < callsInATurn && !enough; ++i) {
            plugin.setChunk(state);
            saveAndCompare();
        }
    });
    const RepeatingThread saves([&](int) {
        for (int i = 0; i < callsInATurn && !enough; ++i)
            saveAndCompare();
    });
    EXPECT_TRUE(runMessageLoopUntil([&] { return loads.turnsTaken() >= turns && saves.turnsTaken() >= turns; }));

    // As above, the message thread must outlast the last state.
    enough = true;
    const int lastTurn = loads.turnsTaken();
    EXPECT_TRUE(runMessageLoopUntil([&] { return loads.turnsTaken() > lastTurn; }));
    EXPECT_EQ(damaged, 0);
}

TEST_P(RoughHost, InstancesPlaySideBySideAndLeaveInAnyOrder) {
    struct Instance {
        host::HostedPlugin plugin = load();
        Playing playing{*plugin};
    };
    std::array<std::optional<Instance>, 4> instances;
    for (auto& instance : instances)
        instance.emplace();
    for (int turns = 0; const int leaving : {1, 0, 3, 2}) {
        turns += 10;
        EXPECT_TRUE(runMessageLoopUntil([&] { return instances[leaving]->playing.hasPlayed(turns); }));
        EXPECT_TRUE(instances[leaving]->playing.soundsSafe());
        instances[leaving].reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoughHost, RoughHost::formats(), RoughHost::formatName);

} // namespace
} // namespace vispel::test
