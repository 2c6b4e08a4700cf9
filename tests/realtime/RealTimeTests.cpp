/*
 * Runs the processor's audio callback under `firstForbiddenCallIn`, which reports the first call
 * on this thread that could allocate, free, wait or print. The first test proves that the watch
 * itself works, case by case. The `RealTime` tests then play blocks through the fixture's
 * `playBlock`, once with other activity around them and once with full patterns. They also check
 * the peak, since a silent processor would pass too easily.
 */
#include "tests/realtime/ForbiddenCalls.h"
#include "tests/support/Disturbances.h"
#include "tests/support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <shared_mutex>

namespace vispel::test {
namespace {

TEST(ForbiddenCalls, AreCaughtWhereverTheyAreMade) {
    // More than the alignment that plain `new` guarantees, so the compiler picks the aligned form
    // of `operator new`.
    struct alignas(128) Aligned {};
    std::unique_ptr<int> number;
    std::unique_ptr<Aligned> aligned;
    // Holds one byte from the start, so that growing it reallocates.
    juce::MemoryBlock block(1);
    std::mutex mutex;
    std::shared_mutex sharedMutex;
    juce::CriticalSection section;

    // The rows run in order and share the objects above: "delete" has something to free because
    // "new" ran before it.
    const struct {
        const char* name;
        std::function<void()> work;
        // Null where nothing may be caught. `EXPECT_STREQ` takes null as equal to null alone.
        const char* caught;
    } cases[] = {
        {"new", [&] { number = std::make_unique<int>(); }, "malloc"},
        {"delete", [&] { number.reset(); }, "free"},
        {"over-aligned new", [&] { aligned = std::make_unique<Aligned>(); }, "aligned_alloc"},
        {"growth inside JUCE", [&] { block.setSize(4096); }, "realloc"},
        {"a standard mutex", [&] { const std::lock_guard lock(mutex); }, "pthread_mutex_lock"},
        {"a shared mutex", [&] { const std::shared_lock lock(sharedMutex); }, "pthread_rwlock_rdlock"},
        {"JUCE's lock", [&] { const juce::ScopedLock lock(section); }, "pthread_mutex_lock"},
        {"sleeping", [] { juce::Thread::sleep(1); }, "nanosleep"},
        {"printing", [] { std::puts("(a line to be caught)"); }, "puts"},
        {"only trying a lock", [&] { const juce::ScopedTryLock attempt(section); }, nullptr},
    };
    for (const auto& row : cases)
        EXPECT_STREQ(firstForbiddenCallIn(row.work), row.caught) << row.name;
}

/// Keys all over the keyboard and controllers, at times more of them than any queue holds.
juce::MidiBuffer busyMidi(juce::Random& random, int numSamples) {
    juce::MidiBuffer midi;
    // About one block in 50 gets 5000 rounds of three events, 15000 in all; the others get 9.
    for (int count = random.nextInt(50) == 0 ? 5000 : 3; count > 0; --count) {
        // Reaches from 0 to `numSamples` itself, one past the last sample. The added 1 also keeps
        // the range valid for an empty block.
        const int sample = random.nextInt(numSamples + 1);
        const auto events = midiOf({press(sample, random.nextInt(128), 1 + random.nextInt(127)),
                                    release(sample, random.nextInt(128)), control(sample, 1, random.nextInt(128))});
        midi.addEvents(events, 0, -1, 0);
    }
    return midi;
}

class RealTime : public testing::TestWithParam<int> {
protected:
    /// Plays one block as a format wrapper does, and gives the first call in it that an audio thread must not make.
    const char* playBlock(int numSamples, juce::MidiBuffer midi) {
        // Buffer and MIDI are made before the watch begins, so their own allocations don't count.
        Audio block(2, numSamples);
        // Taken outside the watch, which would otherwise report this very lock. It also keeps the
        // suspended state from changing between the check and the block.
        const juce::ScopedLock lock(rig.processor.getCallbackLock());
        if (rig.processor.isSuspended())
            return nullptr;
        const char* const call = firstForbiddenCallIn([&] { rig.processor.processBlock(block, midi); });
        // The processor is called directly here, so the transport has to be moved on by hand.
        rig.player.transport.positionBeats += numSamples / rig.player.samplesPerBeat();
        peak = std::max(peak, peakOf(block));
        return call;
    }

    // Must stay above `rig`, which is built from it: members are initialised in the order of their
    // declaration.
    const int announcedSize = GetParam();
    ProcessorRig rig{{}, 48000, announcedSize};
    float peak = 0;
};

TEST_P(RealTime, NoBlockAllocatesFreesOrWaitsWhileEverythingChangesAroundIt) {
    FixtureInstrument{.packed = false}.install(rig.folder.get(), InstrumentArchiveTable[1].archive);
    // For an announced 512 these are 512, 0, 1, 511, 1541, 512 and one more than the engine's
    // maximum.
    const std::array sizes{
        announcedSize, 0, 1, announcedSize - 1, 3 * announcedSize + 5, announcedSize, PlaybackEngine::maxBlockSize + 1};
    juce::Random random(1);
    const Disturbances disturbances(rig.processor);

    // Goes on past 300 blocks until the disturbances have had their 150 runs.
    for (int block = 0; block < 300 || !disturbances.haveRun(150); ++block) {
        const int numSamples = sizes[static_cast<std::size_t>(block) % sizes.size()];
        rig.player.transport.playing = block % 40 < 30;
        rig.processor.engine.learnRequest = block % 25 == 0;
        // Block 99 changes to 96000 Hz, 199 to 44100 and 299 to 96000 again. Preparing may
        // allocate, as it happens between the watched calls.
        if (block % 100 == 99)
            rig.player.prepare(block % 200 == 99 ? 96000 : 44100, announcedSize);
        ASSERT_STREQ(playBlock(numSamples, busyMidi(random, numSamples)), nullptr) << numSamples << " samples";
        // Gives the other threads time to get in between blocks.
        juce::Thread::sleep(1);
    }
    EXPECT_GT(peak, 0.05f);
}

TEST_P(RealTime, NorWithFullPatternsThatComeRoundSeveralTimesInABlock) {
    EventList& strokes = rig.sequencer.strokeLists[0];
    strokes.setLength(1);
    juce::Random random(1);
    // Fills each list until it refuses another event; the envelope below is filled likewise.
    for (const EventKind kind : eventKinds)
        while (strokes.getList(kind).addEvent(random.nextFloat(), 1, 0.0001f)) {
        }
    while (rig.sequencer.envelopes[0].addPoint(random.nextFloat(), random.nextFloat(), 0.5f, 0.5f)) {
    }

    // At 48 kHz this makes a beat about 2883 samples long.
    rig.player.transport.tempoBpm = 999;
    rig.sequencer.requestStart();
    for (const int numSamples : {announcedSize, PlaybackEngine::maxBlockSize, announcedSize})
        EXPECT_STREQ(playBlock(numSamples, {}), nullptr) << numSamples << " samples";
    EXPECT_GT(peak, 0.05f);
}

// The parameter is the announced block size, and also ends the test's name, as in "/512".
INSTANTIATE_TEST_SUITE_P(AnnouncedSize, RealTime, testing::Values(16, 512, 2048), testing::PrintToStringParamName());

} // namespace
} // namespace vispel::test
