/*
 * Checks that playback keeps its beat while other threads edit, load and save the same sequencer.
 * One test holds the list and envelope locks across an edit and plays meanwhile, then looks for
 * the edit once they are released. The other plays on the test thread while two async loops change
 * the data, and compares the recorded events with the pattern drawn at the start.
 */
#include "tests/engine/sequencer/SequencerRig.h"

#include <functional>
#include <future>
#include <thread>

namespace vispel::test {
namespace {

TEST(SequencerThreads, ABlockPlaysItsOwnCopyWhileAnEditHoldsTheLocks) {
    SequencerRig rig;
    EventList& list = rig.sequencer.strokeLists[0];
    Envelope& envelope = rig.sequencer.envelopes[0];
    rig.logsModulation = true;
    rig.block();
    {
        const juce::ScopedLock listLock(list.getLock()), envelopeLock(envelope.getLock());
        draw(list, 8, {});
        envelope.updatePoint({.y = 1, .cy = 1, .id = envelope.getPoints().front().id});
        rig.press(0);
        // JUCE's critical sections are re-entrant, so playing on this thread would pass straight
        // through the locks it holds. Another thread has to meet them as taken.
        std::thread([&rig] { rig.runTo(10'000); }).join();
    }
    EXPECT_EQ(rig.strokes, Records{on(500)});
    EXPECT_NEAR(rig.modulation.back(), 0.5, 1e-3);

    rig.runTo(20'000);
    EXPECT_EQ(rig.strokes, (Records{on(500), off(10'000)}));
    EXPECT_NEAR(rig.modulation.back(), 0, 1e-3);
}

TEST(SequencerThreads, TheBeatHoldsWhileTheWindowEditsAndTheHostLoadsAndSaves) {
    SequencerRig rig;
    Sequencer& sequencer = rig.sequencer;
    EventList& list = sequencer.strokeLists[0];
    Envelope& envelope = sequencer.envelopes[0];
    draw(list, 1, {{0, 0.5f, 0.5f}}, {{0, 0.5f, 1}, {0.5f, 0.5f, 1}});
    juce::MemoryBlock stored;
    // Saved before the loops start, so each load brings back the same two hits a pass.
    sequencer.writeSlotData(0, stored);
    rig.logsModulation = true;
    rig.press(0);
    rig.block();

    std::atomic<bool> done{false};
    std::atomic<int> edits{0}, loads{0};
    const auto repeat = [&done](std::atomic<int>& count, std::function<void(float)> work) {
        return std::async(std::launch::async, [&done, &count, work] {
            for (juce::Random random(1); !done; ++count)
                work(random.nextFloat());
        });
    };
    const auto window = repeat(edits, [&](float place) {
        for (EventNode stroke : list.getNodes()) {
            stroke.start = place;
            list.updateEvent(stroke);
        }
        // Extra hits go to the second list only, because the count at the end relies on the first
        // keeping its two.
        list.getList(EventKind::oneShots2).addEvent(place, 1, 0);
        list.setHumanising({.timeRandom = place / 10});
        envelope.addPoint(place, envelope.getValueAt(place), place, place);
        envelope.removePoint(envelope.findNearestPoint(1 - place).id);
        envelope.setLength(1 + static_cast<int>(place * 16));
        list.mode = place < 0.5f ? WrapMode::direct : WrapMode::hostBeat;
        EXPECT_LT(sequencer.getPlayPosition(sequencer.getPatternSlot()), 1);
    });
    const auto host = repeat(loads, [&](float) {
        EXPECT_TRUE(sequencer.readSlotData(0, asBytes(stored)));
        sequencer.requestPatternSlot(sequencer.getPatternSlotToStore());
        sequencer.requestEnvelopeSlot(sequencer.getEnvelopeSlotToStore());
        juce::MemoryBlock saved;
        sequencer.writeSlotData(0, saved);
        EXPECT_TRUE(sequencer.readSlotData(1, asBytes(saved)));
    });

    std::size_t passes = 0;
    while (passes < 20 || edits < 1000 || loads < 1000) {
        rig.runTo(static_cast<std::int64_t>(++passes) * 24000, 128);
        EXPECT_TRUE(std::ranges::all_of(rig.modulation, [](float value) { return value >= 0 && value <= 1; }));
        rig.modulation.clear();
    }
    // The futures from std::async wait for their loops when destroyed, so without this the test
    // would never return.
    done = true;

    // Hits at 0 and 0.5 give two a pass: 20 passes make 40.
    EXPECT_EQ(rig.oneShots1.size(), 2 * passes);
    for (std::size_t i = 0; i < rig.strokes.size(); ++i)
        ASSERT_EQ(rig.strokes[i].on, i % 2 == 0) << i;
}

} // namespace
} // namespace vispel::test
