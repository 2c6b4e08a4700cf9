/*
 * Checks that a mouse drag on the page gives up once something else changes the data under it. The
 * fixture puts the same extra events into two slots and saves the state, which the tests load
 * either to start afresh or to interrupt. The last test makes such loads on a second thread while
 * this one drags and paints the page.
 */
#include "tests/editor/sequencer/OpenPage.h"
#include "tests/support/Painting.h"

#include <thread>

namespace vispel::test {
namespace {

class InterruptedDrag : public OpenPage {
protected:
    InterruptedDrag() {
        // Both slots get the same events, so a drag that went on after the slot change would find
        // something to move there.
        for (const std::size_t slot : {0u, 1u}) {
            events(EventKind::oneShots1, slot).addEvent(2, 0.5f, 0);
            envelope(slot).addPoint(2, 0.5f, 0.5f, 0.5f);
        }
        click("eventsCopyButton");
        click("envelopeCopyButton");
        state = saveState();
    }

    /// A stroke, a one-shot, a movable point and the envelope's start point, which no edit ever takes away.
    static constexpr std::array<std::pair<const char*, float>, 4> grips{
        {{"strokeView", 2}, {"oneShotView1", 2}, {"envelopeView", 2}, {"envelopeView", 0}}};

    juce::MemoryBlock state;
};

TEST_F(InterruptedDrag, EditsNothingMore) {
    const std::pair<const char*, std::function<void()>> interruptions[] = {
        {"state load", [&] { loadState(state); }},
        {"paste",
         [&] {
             click("eventsPasteButton");
             click("envelopePasteButton");
         }},
        {"length change",
         [&] {
             step("eventsLengthStepper", -1);
             step("envelopeLengthStepper", -1);
         }},
        {"slot change",
         [&] {
             sequencer.requestPatternSlot(1);
             playBlock();
             tick();
         }},
    };
    for (const auto& [name, interrupt] : interruptions)
        for (const auto& [view, beat] : grips) {
            SCOPED_TRACE(testing::Message() << name << " in " << view << " at " << beat);
            loadState(state);
            playBlock();
            tick();

            const auto untouched = dataOfSlot(0);
            Mouse mouse = mouseAt(view, beat, 0.5f).press().dragBy(5, 5).dragBy(5, 5);
            // Proves that the grip was caught; a drag that missed it would pass the check below as
            // well.
            ASSERT_NE(dataOfSlot(0), untouched);

            // No tick follows the state load, so there the drag has to stop before the page's
            // timer has run.
            interrupt();
            // The interruption may change the data itself, so the state to compare with is taken
            // after it.
            const auto interrupted = saveState();
            mouse.dragBy(5, 5).dragBy(5, 5).release();
            EXPECT_EQ(saveState(), interrupted);
        }
}

TEST_F(InterruptedDrag, OfASliderLeavesALoadedValueAlone) {
    Mouse mouse = Mouse(find("shuffleSlider")).press().dragBy(20, 0);
    loadState(state);
    mouse.dragBy(5, 0).dragBy(5, 0).release();
    EXPECT_EQ(events().getHumanising().shuffle, 0);
}

using SequencerPageThreads = InterruptedDrag;

TEST_F(SequencerPageThreads, AHostMayLoadAndPlayWhileThePageIsEditedAndPainted) {
    std::atomic<int> loads{0};
    std::jthread host([&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); ++loads) {
            loadState(state);
            sequencer.requestStart();
            playBlock();
        }
    });

    // Runs ten rounds, and more if the host has not made 50 loads by then.
    for (int round = 0; round < 10 || loads < 50; ++round)
        for (const auto& [view, beat] : grips) {
            Mouse mouse = mouseAt(view, beat, 0.5f).press();
            for (int i = 0; i < 10; ++i) {
                mouse.dragBy(7, 1);
                tick();
            }
            std::ignore = snapshotOf(find(view));
            mouse.release();
            page->updateFromProcessor(true);
        }
    // Assigning an empty thread requests a stop and joins, so nothing else touches the lists read
    // below. The last load may come before the last drag, so the counts are fixed but the
    // positions are not.
    host = {};

    EXPECT_EQ(events().getNodes().size(), 4u);
    EXPECT_EQ(envelope().getPoints().size(), 3u);
}

} // namespace
} // namespace vispel::test
