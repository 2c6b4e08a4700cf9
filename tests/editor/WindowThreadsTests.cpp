/*
 * Uses the window on the test's thread while a second thread renders audio and a third loads and
 * saves states, as a busy host might. The window's work is a fixed round of clicks, slow drags and
 * snapshots, repeated until both threads have had enough turns. Afterwards the sound, the gesture
 * count and one last load show whether anything was left in disorder.
 */
#include "host/Player.h"
#include "tests/editor/OpenWindow.h"
#include "tests/support/Audio.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/RepeatingThread.h"

namespace vispel::test {
namespace {

// All the data is installed because the preset arrows need presets to step to.
struct WindowThreads : OpenWindow {
    WindowThreads() : OpenWindow(Installed::everything) {}

    void clickNextArrowOf(PMRevealButton& bar) { click(findChild<PMSimpleButton>(bar, 1)); }

    /// Each drag is left open for a while, so that loads land in the middle of it.
    static void dragSlowly(Mouse mouse) {
        mouse.press();
        for (int i = 0; i < 3; ++i) {
            runMessageLoop(2);
            mouse.dragBy(4, 3);
        }
        mouse.release();
    }

    void useSequencerPage(int turn) {
        showTab(sequencerTab);
        chooseView(ViewMode::strokes);
        // The tool repeats every 3 turns and the drag target every 4, so the 12 turns that the
        // test makes at least cover each pair once.
        chooseTool(static_cast<EditMode>(turn % 3));
        click("eventsCopyButton");
        click("eventsPasteButton");
        clickNextArrowOf(find<PMRevealButton>("sequencePresetBar"));
        EXPECT_TRUE(snapshotOf(*window).isValid());
        const std::array targets{"strokeView", "envelopeView", "shuffleSlider", "resizer"};
        dragSlowly(mouseOver(find(targets[static_cast<std::size_t>(turn) % targets.size()])));
    }

    void useGlobalPage(int turn) {
        showTab(globalTab);
        EXPECT_TRUE(snapshotOf(*window).isValid());
        dragSlowly(mouseOver(controlFor(turn % parameter::count)));
    }
};

TEST_F(WindowThreads, AHostLoadsAndSavesStatesWhileTheWindowIsUsedAndBlocksRun) {
    // Two projects that differ in preset, instrument, page and split.
    const juce::MemoryBlock first = saveState();
    clickNextArrowOf(inWindow<PMRevealButton>());
    processor.dispatchPendingMessages();
    dragSlowly(mouseOver(find("resizer")));
    showTab(globalTab);
    const juce::MemoryBlock second = saveState();

    host::Player player(processor);
    player.transport.playing = true;
    float peak = 0;
    {
        const RepeatingThread audio([&](int turn) {
            // The key moves up after every 16 blocks and stays within 48 to 59: turn 40 gives 48 +
            // 2 = 50.
            const int slotKey = 48 + turn / 16 % 12;
            peak = std::max(peak, peakOf(player.play(256, midiOf({press(0, slotKey), press(9, 60 + turn % 12)}))));
        });
        const RepeatingThread host([&](int turn) {
            // Four loads of one state, then four of the other, so that both repeated and changing
            // loads occur.
            const juce::MemoryBlock& state = turn / 4 % 2 == 0 ? first : second;
            processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
            EXPECT_FALSE(saveState().isEmpty());
        });
        // Runs on until the slower thread has had 50 turns, however the system shares out its
        // time.
        for (int turn = 0; turn < 12 || std::min(audio.turnsTaken(), host.turnsTaken()) < 50; ++turn) {
            useSequencerPage(turn);
            useGlobalPage(turn);
            clickNextArrowOf(inWindow<PMRevealButton>());
            // Turns 4, 9 and so on replace the window while both threads keep running.
            if (turn % 5 == 4)
                open();
        }
    }
    // peak is a plain float that the audio thread writes, so it is read only after the inner scope
    // has ended. The limits rule out silence and a runaway level.
    EXPECT_TRUE(peak > 0.01f && peak < 20) << peak;
    EXPECT_EQ(openGestures, 0);

    // Once the threads are gone, a load must bring back the first project in full, with the
    // envelope's height from before the resizer was dragged.
    loadState(first);
    EXPECT_EQ(inWindow<PMRevealButton>().getCurrentPreset().name, "Cardboard Pipe Menu");
    EXPECT_EQ(inWindow<QSListButton>().getText(), "Cardboard Pipe");
    EXPECT_EQ(find("envelopeView").getHeight(), 190);
}

} // namespace
} // namespace vispel::test
