/*
 * Sends keys, requests, edits and host changes through a rig and compares the records it logs with
 * the expected ones. A key or a request picks the slot, and the slot's mode decides where in its
 * pattern playing begins. Expected times are samples since the rig's count last stood at 0, with
 * 24000 to the beat at the default rate and tempo. Changes are made between blocks and show in the
 * next block that has samples. The modulation tests follow the envelope instead, and the last test
 * a slot's stored data.
 */
#include "tests/engine/sequencer/SequencerRig.h"
#include "tests/engine/sequencer/StoredForms.h"

#include <cmath>
#include <functional>

namespace vispel::test {
namespace {

// 48000 samples a second times 60, divided by 120 beats a minute: the rig's defaults.
constexpr int beat = 24000;

// Expected where playing ends or a key lands on a rest. Its velocity tells it from the end of a
// stroke, which carries the stroke's own.
EventRecord silentOff(double time) {
    return off(time, EventRecord::silent);
}

// Slot 0 begins with a stroke, slot 1 with another one, and slot 2 with a rest. Each has a one-shot on every downbeat.
class SequencerTest : public testing::Test {
protected:
    static void drawPatterns(SequencerRig& rig) {
        // Velocities of 0.5, 0.75 and 0.25 show in a log which slot a record came from. Slot 0
        // sounds from 0 to 1.5 and from 2 to 3.
        draw(rig.sequencer.strokeLists[0], 4, {{0, 0.5f, 1.5f}, {2, 0.5f, 1}}, {{0, 0.5f, 1}});
        draw(rig.sequencer.strokeLists[1], 4, {{0, 0.75f, 1}}, {{0, 0.75f, 1}});
        draw(rig.sequencer.strokeLists[2], 4, {{2.5f, 0.25f, 1}}, {{0, 0.25f, 1}});
    }

    SequencerTest() { drawPatterns(rig); }

    SequencerRig rig;
    Sequencer& sequencer = rig.sequencer;
};

/// A key of a slot in a mode, and what its pattern strikes.
struct TriggeredCase {
    const char* name;
    WrapMode mode;
    int slot;
    double keyBeats; // Where in the song the key falls, 400 samples into its block.
    Records strokes, oneShots;
};

/// The host has played a block; the row's key comes 400 samples into the next, and half a beat is played.
void pressInItsBlock(SequencerRig& host, const TriggeredCase& row, int blockSize = 500) {
    host.setMode(row.slot, row.mode);
    host.hostPlays = true;
    // The host's start gets a block of its own, so that the key meets a host that is already
    // running.
    host.block();
    host.now = 0;
    // Set back by 400 samples, so that the song stands at the row's place when the key falls.
    host.songBeats = row.keyBeats - 400.0 / beat;
    host.press(row.slot, 400);
    host.runTo(beat / 2, blockSize);
}

// Each key begins a slice of its block: whatever the block, as if it were one sample long.
TEST_F(SequencerTest, PlacesATriggeredPatternByItsModeOnItsKeysOwnSample) {
    // On the host beat, a key 100 samples late still strikes in full. At 5.125 it is too late for
    // that, so the stroke begins at velocity 0 without its one-shot. At 4.9375 the beat is 1500
    // samples ahead, so the brush starts at velocity 0 and the stroke follows at 1900; at 4.75 the
    // gap of 6000 samples gets an attack of its own. Following the song, 6.5 is 2.5 in a pattern
    // of 4 beats, inside a stroke.
    const TriggeredCase cases[] = {
        {"direct", WrapMode::direct, 0, 5.3, {on(400)}, {on(400)}},
        {"on the beat", WrapMode::hostBeat, 0, 5, {on(400)}, {on(400)}},
        {"a moment late", WrapMode::hostBeat, 0, 5 + 100.0 / beat, {on(400)}, {on(400)}},
        {"late: the brush joins in", WrapMode::hostBeat, 0, 5.125, {on(400, 0)}, {}},
        {"just early: the brush leads in", WrapMode::hostBeat, 0, 4.9375, {on(400, 0), on(1900)}, {on(1900)}},
        {"a pickup has its own attack", WrapMode::hostBeat, 0, 4.75, {on(400), on(6400)}, {on(6400)}},
        {"a rest at the start", WrapMode::hostBeat, 2, 5, {silentOff(400)}, {on(400, 0.25f)}},
        {"song position, inside a stroke", WrapMode::followHost, 0, 6.5, {on(400, 0)}, {}},
        {"song position, between strokes", WrapMode::followHost, 0, 7.125, {on(400)}, {}},
        {"a first stroke played late leads in",
         WrapMode::hostBeat,
         3,
         5.05,
         {on(400, 0), on(1600), off(4241)},
         {on(1600)}},
    };
    for (const auto& row : cases)
        for (const int blockSize : {500, 8192}) {
            SequencerRig host;
            drawPatterns(host);
            draw(host.sequencer.strokeLists[3], 4, {{0, 0.5f, 0.01f}}, {{0, 0.5f, 1}});
            // The delay moves the stroke to 0.1. A key at 5.05 is then 0.05 beat ahead of it,
            // which is 1200 samples and puts the stroke at 1600.
            host.sequencer.strokeLists[3].setHumanising({.delay = 0.1f});
            pressInItsBlock(host, row, blockSize);
            EXPECT_EQ(host.strokes, row.strokes) << row.name << ", blocks of " << blockSize;
            EXPECT_EQ(host.oneShots1, row.oneShots) << row.name << ", blocks of " << blockSize;
        }
}

// Slot 0 has been playing for one beat, so its first stroke sounds, when a block brings something new.
TEST_F(SequencerTest, AnswersWhatHappensWhileAStrokeSounds) {
    using Rig = SequencerRig;
    // The action keeps its own copy of the keys, as it runs long after the row was built. They are
    // queued in the order given, and rows that differ only in that order expect the same result.
    const auto keys = [](std::vector<SlotTrigger> triggers) {
        return [triggers](Rig& host) {
            for (const SlotTrigger& trigger : triggers)
                host.sequencer.queueTrigger(trigger);
        };
    };
    // Uses the id of the first stroke, so this is an edit of that event and not a removal and an
    // addition.
    const auto move = [](float start, float length) {
        return [=](Rig& host) {
            EventList& list = host.sequencer.strokeLists[0];
            list.updateEvent({start, 0.5f, length, list.getNodes().front().id});
        };
    };
    const struct {
        const char* name;
        // Runs between two blocks, with slot 0 at beat 1 of its stroke from 0 to 1.5. A row whose
        // only stroke record is off(12000) shows that the stroke was left undisturbed.
        std::function<void(Rig&)> happen;
        Records strokes, oneShots; // Of the next three quarters of a beat.
        bool playing;
    } cases[] = {
        {"release", keys({{0, 100, false}}), {off(100), silentOff(100)}, {}, false},
        {"stop button", [](Rig& host) { host.sequencer.requestStop(); }, {silentOff(0), off(499)}, {}, false},
        {"host stop", [](Rig& host) { host.hostPlays = false; }, {silentOff(0)}, {}, false},
        {"song position jumps", [](Rig& host) { host.songBeats = 0.3; }, {off(12000)}, {}, true},
        {"next note", keys({{0, 100, false}, {1, 100, true}}), {on(100, 0.75f)}, {on(100, 0.75f)}, true},
        {"next note, press first", keys({{1, 100, true}, {0, 100, false}}), {on(100, 0.75f)}, {on(100, 0.75f)}, true},
        {"same note again", keys({{0, 100, false}, {0, 100, true}}), {on(100)}, {on(100)}, true},
        {"same note again, press first", keys({{0, 100, true}, {0, 100, false}}), {on(100)}, {on(100)}, true},
        {"chord, each key on its own sample",
         keys({{2, 5, true}, {0, 7, true}, {1, 9, true}}),
         {off(5), on(7), on(9, 0.75f)},
         {on(5, 0.25f), on(7), on(9, 0.75f)},
         true},
        {"legato into a rest", keys({{2, 100, true}}), {off(100)}, {on(100, 0.25f)}, true},
        {"next note into a rest", keys({{0, 100, false}, {2, 100, true}}), {off(100)}, {on(100, 0.25f)}, true},
        {"a note within the block",
         keys({{0, 0, false}, {1, 100, true}, {1, 200, false}}),
         {off(0), silentOff(0), on(100, 0.75f), off(200, 0.75f), silentOff(200)},
         {on(100, 0.75f)},
         false},
        {"a note of no length",
         keys({{0, 0, false}, {2, 100, true}, {2, 100, false}}),
         {off(0), silentOff(0), silentOff(100)},
         {on(100, 0.25f)},
         false},
        {"page asks for a slot at rest", [](Rig& host) { host.sequencer.requestPatternSlot(2); }, {off(0)}, {}, true},
        {"page asks for a slot in mid-stroke",
         [](Rig& host) {
             // The stroke must reach past beat 1 to be sounding when the slot changes. It ends at
             // 1.25, a quarter of a beat on, so the brush stays down without a new on and lifts at
             // 6000.
             draw(host.sequencer.strokeLists[1], 4, {{0, 1, 1.25f}});
             host.sequencer.requestPatternSlot(1);
         },
         {off(6000)},
         {},
         true},
        {"slot goes to MIDI mode", [](Rig& host) { host.setMode(0, WrapMode::midi); }, {off(0)}, {}, true},
        {"stroke removed", [](Rig& host) { draw(host.sequencer.strokeLists[0], 4, {}); }, {off(0)}, {}, true},
        {"stroke cut to before now", move(0, 0.5f), {off(0)}, {}, true},
        {"stroke moved but still here", move(0.5f, 0.75f), {off(6000)}, {}, true},
        {"stroke moved ahead", move(1.25f, 0.25f), {off(0), on(6000), off(12000)}, {}, true},
        {"pattern lengthened", [](Rig& host) { host.sequencer.strokeLists[0].setLength(9); }, {off(12000)}, {}, true},
        {"pattern cut to end here",
         [](Rig& host) { host.sequencer.strokeLists[0].setLength(1); },
         {off(0), on(0)},
         {on(0)},
         true},
    };
    // Edits are judged by the playhead at 1. A stroke moved to 0.5 still sounds and ends at 1.25,
    // which is sample 6000; one moved to 1.25 lifts at once and is struck at 6000. In a pattern
    // cut to 1 beat the playhead is already on the next downbeat, so stroke and one-shot begin
    // again at 0.
    for (const auto& row : cases) {
        Rig host;
        drawPatterns(host);
        // Direct mode counts from the key, so a jump of the song leaves the pattern in its place.
        for (const int slot : {0, 1, 2})
            host.setMode(slot, WrapMode::direct);
        host.hostPlays = true;
        host.press(0);
        host.runTo(beat);
        // A row's times are counted from the change.
        host.now = 0;
        host.strokes.clear();
        host.oneShots1.clear();

        row.happen(host);
        host.runTo(beat * 3 / 4);
        EXPECT_EQ(host.strokes, row.strokes) << row.name;
        EXPECT_EQ(host.oneShots1, row.oneShots) << row.name;
        EXPECT_EQ(host.sequencer.isPlaying(), row.playing) << row.name;
    }
}

TEST_F(SequencerTest, ANoteOfOnePassDoesNotReachTheNextDownbeat) {
    rig.press(0, 100);
    rig.runTo(4 * beat - 200);
    // The next block begins 200 samples before beat 4, so an offset of 300 puts the release at 4
    // beats and 100 samples, exactly one pass after the key. The release wins over the one-shot
    // due on that sample.
    rig.release(0, 300);
    rig.runTo(5 * beat);
    EXPECT_EQ(rig.strokes, (Records{on(100), off(36100), on(48100), off(72100), silentOff(4 * beat + 100)}));
    EXPECT_EQ(rig.oneShots1, Records{on(100)});
}

TEST_F(SequencerTest, PlaysUntilTheLastKeyIsUp) {
    rig.press(1);
    // Both keys fall on sample 0, and only the later one is struck.
    rig.press(0);
    rig.runTo(1000);
    // Ends the sounding stroke at 1007. Slot 1's key is still down, so slot 0's pattern goes on
    // and strikes its next stroke at beat 2.
    rig.release(0, 7);
    rig.runTo(2 * beat + 500);
    EXPECT_TRUE(sequencer.isPlaying());
    rig.release(1, 9);
    rig.runTo(5 * beat);
    EXPECT_FALSE(sequencer.isPlaying());
    EXPECT_EQ(rig.strokes, (Records{on(0), off(1007), on(48000), silentOff(48509), silentOff(48509)}));
}

// Each sample plays what has come due since the one before, whatever the blocks: an event that lies a fraction of a
// sample into a slice, or on the slice's last sample, waits for the sample after it.
TEST_F(SequencerTest, PlaysEachEventOnTheFirstSampleAtOrAfterIt) {
    // Places between two samples go to the later one: 100.7 to 101, the end at 300.7 to 301, and
    // 499.3 to 500, which in blocks of 500 belongs to the next block.
    const std::vector<EventNode> drawn{{100.7f / beat, 0.5f, 200.0f / beat}, {499.3f / beat, 0.5f, 1}};
    for (const int blockSize : {1, 500, 8192}) {
        SequencerRig host;
        draw(host.sequencer.strokeLists[0], 4, drawn, drawn);
        host.press(0);
        host.runTo(1000, blockSize);
        EXPECT_EQ(host.strokes, (Records{silentOff(0), on(101), off(301), on(500)})) << "blocks of " << blockSize;
        EXPECT_EQ(host.oneShots1, (Records{on(101), on(500)})) << "blocks of " << blockSize;
    }
}

TEST_F(SequencerTest, AHostStartStrikesTheSoundingStrokeAgain) {
    sequencer.requestStart();
    rig.runTo(beat);
    // The stroke is struck again on the first sample after the host starts, but its place still
    // counts from the first start, so the off stays at 1.5 beats, sample 36000.
    rig.hostPlays = true;
    rig.setMode(0, WrapMode::direct);
    rig.runTo(2 * beat);
    EXPECT_EQ(rig.strokes, (Records{on(0), on(beat), off(36000)}));
}

TEST_F(SequencerTest, AnEmptyBlockLosesNoRequestAndNoKey) {
    sequencer.requestPatternSlot(13);
    sequencer.requestEnvelopeSlot(-5);
    sequencer.requestStart();
    // No sample passes, so the playing slot is still 0, while the slot to store already follows
    // the request.
    rig.block(0);
    EXPECT_EQ(sequencer.getPatternSlot(), 0);
    EXPECT_EQ(sequencer.getPatternSlotToStore(), 1);
    EXPECT_EQ(sequencer.getEnvelopeSlotToStore(), 0);

    rig.block();
    EXPECT_EQ(sequencer.getPatternSlot(), 1);
    // The offset lies beyond both blocks that follow. The empty one must keep the key, and the one
    // of 10 samples plays it on its last sample, 500 + 9.
    rig.release(1, 900);
    rig.block(0);
    rig.block(10);
    EXPECT_EQ(rig.strokes, (Records{on(0, 0.75f), off(509, 0.75f), silentOff(509)}));
}

TEST_F(SequencerTest, AFloodOfKeysLeavesNoneHeld) {
    // No block runs in between, so 1400 triggers are queued for one block. The slots get as many
    // releases as presses, and these must cancel out.
    for (const bool pressed : {true, false})
        for (int i = 0; i < 700; ++i)
            sequencer.queueTrigger({i % Sequencer::numSlots, 0, pressed});
    rig.block();
    EXPECT_FALSE(sequencer.isPlaying());
}

TEST_F(SequencerTest, ASlotInMidiModePlaysNothingAndHoldsNoKeyAgainstTheNextSlot) {
    rig.setMode(1, WrapMode::midi);
    rig.press(0);
    rig.block();
    // The slot in MIDI mode takes over 50 samples into the second block, which ends the stroke at
    // 550. The release of slot 0 comes after that and does not stop the sequencer.
    sequencer.queueMidiSlot(1, 50);
    rig.release(0, 60);
    rig.runTo(5 * beat);
    EXPECT_TRUE(sequencer.isPlaying());
    EXPECT_EQ(rig.strokes, (Records{on(0), off(550)}));
    EXPECT_EQ(rig.oneShots1, Records{on(0)});

    rig.block();
    // Taking 200 samples puts the restart inside the block of 500 just processed. The next block
    // then begins 300 samples after the restart, and that is the position read.
    for (int beforeTheKey = 0; beforeTheKey < 200; ++beforeTheKey)
        static_cast<void>(sequencer.nextModulationSample());
    sequencer.restartFromMidi();
    rig.block();
    EXPECT_NEAR(sequencer.getPlayPosition(1), 300.0 / beat, 1e-9);

    // A single press and release must be enough to stop, so slot 1 may not count as held.
    rig.press(0);
    rig.block();
    rig.release(0);
    rig.block();
    EXPECT_FALSE(sequencer.isPlaying());
}

TEST_F(SequencerTest, EditsNeitherRepeatNorSwallowTheEventsTheyDoNotTouch) {
    EventList& list = sequencer.strokeLists[0];
    // Two hits share the place 0.5 and differ in velocity, which shows whether one is lost or
    // repeated or their order changes.
    draw(list, 1, {{0.05f, 0.1f, 0.3f}, {0.5f, 0.2f, 0.4f}}, {{0, 0.1f, 1}, {0.5f, 0.2f, 1}, {0.5f, 0.3f, 1}});
    list.setHumanising({.timeRandom = 0.1f});
    const juce::MemoryBlock form = savedForm(list);
    rig.press(0);
    constexpr std::size_t passes = 20;
    while (rig.now < std::int64_t{passes} * beat) {
        // Loading does not keep the ids, so they cannot tell what has already sounded. In blocks
        // of 16 samples this happens 1500 times a beat.
        list.loadFromData(asBytes(form));
        rig.block(16);
    }

    ASSERT_EQ(rig.oneShots1.size(), 3 * passes);
    for (std::size_t i = 0; i < rig.oneShots1.size(); ++i)
        EXPECT_FLOAT_EQ(rig.oneShots1[i].velocity, 0.1f * static_cast<float>(i % 3 + 1)) << i;
    // The first stroke is drawn at 0.05 and may be shifted by up to 0.1, so the key can land on a
    // rest or on the stroke. The silent off of the first case is left out of the count.
    std::erase(rig.strokes, silentOff(0));
    ASSERT_EQ(rig.strokes.size(), 4 * passes);
    for (std::size_t i = 0; i < rig.strokes.size(); ++i)
        EXPECT_EQ(rig.strokes[i].on, i % 2 == 0) << i;
}

TEST_F(SequencerTest, AnEventAddedBehindThePlayheadWaitsForTheNextPass) {
    rig.press(0);
    rig.runTo(beat);
    // The playhead is at 1, so 1.5 still comes in this pass, and 0.5 waits for beat 4.5. The
    // second list of one-shots is logged as offs.
    for (const float start : {0.5f, 1.5f})
        sequencer.strokeLists[0].getList(EventKind::oneShots2).addEvent(start, 0.5f, 0);
    rig.runTo(5 * beat);
    EXPECT_EQ(rig.oneShots2, (Records{off(1.5 * beat), off(4.5 * beat)}));
}

TEST_F(SequencerTest, ShorteningThePatternPastThePlayheadGoesOnWithoutABurst) {
    draw(sequencer.strokeLists[0], 8, {}, {{0, 0.5f, 1}, {0.5f, 0.5f, 1}, {1.5f, 0.5f, 1}});
    rig.press(0);
    rig.runTo(5 * beat);
    rig.oneShots1.clear();
    // Beat 5 is 1 in a pattern of 4, so the next hit is the one at 1.5, at beat 5.5. Those at 0
    // and 0.5 lie behind the playhead and must not be made up for.
    sequencer.strokeLists[0].setLength(4);
    rig.runTo(8 * beat + 1);
    EXPECT_EQ(rig.oneShots1, (Records{on(5.5 * beat), on(8 * beat)}));
}

TEST(SequencerModulation, IsTheSmoothedEnvelopeFromTheKeyToItsRelease) {
    for (const double rate : {44100, 96000}) {
        SequencerRig rig(rate);
        rig.logsModulation = true;
        Envelope& envelope = rig.sequencer.envelopes[4];
        envelope.setLength(1);
        envelope.addPoint(0.25f, 0, 0.2f, 0.9f);
        envelope.addPoint(0.5f, 1, 0.7f, 0.1f);

        // The first key's triggers crowd one sample, and all of them count.
        constexpr int pressedAt = 499, releasedAt = 120'123;
        rig.press(0, pressedAt);
        rig.release(0, pressedAt);
        rig.press(4, pressedAt);
        rig.press(4, pressedAt); // Another key of the slot, let go of first, early in the block of the last release.
        rig.runTo(120'000);
        rig.release(4, 50);
        rig.release(4, releasedAt - 120'000);
        rig.runTo(130'000);

        double expected = 0;
        for (int i = 0; i < 130'000; ++i) {
            // The envelope has moved on by one sample when the key's own sample is taken, hence
            // the + 1.
            const auto x = static_cast<float>(std::fmod((i + 1 - pressedAt) / rig.samplesPerBeat(), 1));
            const double target = i >= pressedAt && i < releasedAt ? 1 - envelope.getValueAt(x) : 0;
            // The modulation climbs twice as fast as it falls. The steps 0.002 and 0.001 apply at
            // 44100 Hz and shrink as the rate grows, to about 0.00092 and 0.00046 at 96000 Hz, so
            // the smoothing takes equally long in seconds.
            expected += (target - expected) * (target > expected ? 0.002 : 0.001) * 44100 / rate;
            ASSERT_NEAR(rig.modulation[static_cast<std::size_t>(i)], expected, 1e-4) << rate << " Hz, sample " << i;
        }
    }
}

// The brush of slot 0 rests, and slot 1's moves at full speed.
TEST(SequencerModulation, AnotherSlotsKeyHandsTheBrushToItsEnvelopeAtTheKeysSample) {
    for (const bool modulationTaken : {true, false}) {
        SCOPED_TRACE(modulationTaken ? "every sample taken" : "no sample taken");
        SequencerRig rig;
        rig.logsModulation = modulationTaken;
        for (const auto& [slot, level] : {std::pair{0, 1.0f}, {1, 0.0f}}) {
            Envelope& envelope = rig.sequencer.envelopes[slot];
            // The end point follows the start point's level and the handle is set to it too, so
            // the whole curve is flat.
            envelope.updatePoint({.y = level, .cy = level, .id = envelope.getPoints().front().id});
        }
        rig.press(0);
        rig.runTo(1000);
        rig.press(1, 100);
        // The key falls on sample 1100, which leaves 7900 samples for the smoothing to climb past
        // 0.99.
        rig.block(8000);
        rig.block();
        EXPECT_EQ(rig.sequencer.getEnvelopeSlot(), 1);
        if (modulationTaken) {
            EXPECT_LT(rig.modulation[1099], 1e-6f);
            EXPECT_GT(rig.modulation[9000 - 1], 0.99f);
        }
    }
}

// Slot 0's envelope rests at its ends and moves the brush at full speed from a quarter to three quarters of its beat.
// A key of slot 1, in MIDI mode, restarts the pattern halfway through the beat.
TEST(SequencerModulation, AKeyInMidiModeTakesTheEnvelopeBackToWhereTheClockNowStands) {
    SequencerRig rig;
    Sequencer& sequencer = rig.sequencer;
    rig.setMode(1, WrapMode::midi);
    Envelope& envelope = sequencer.envelopes[0];
    envelope.setLength(1);
    envelope.updatePoint({.y = 1, .cy = 1, .id = envelope.getPoints().front().id});
    // This point, its handle and the next point are all at level 0, which keeps the curve flat
    // from 0.25 to 0.75.
    envelope.addPoint(0.25f, 0, 0.5f, 0);
    envelope.addPoint(0.75f, 0, 0.5f, 0.5f);
    rig.press(0);
    rig.block();
    sequencer.queueMidiSlot(1, 50);
    rig.release(0, 60);
    rig.runTo(24'000);

    // Calls the sequencer directly, because the restart has to come in the middle of a slice,
    // between two of its modulation samples. The block begins at beat 1, so 12000 samples lead to
    // the middle of the envelope.
    sequencer.processBlock(20'000, {}, [&](int, const BlockEvents&, int) {
        float modulation = 0;
        for (int i = 0; i < 12'000; ++i)
            modulation = sequencer.nextModulationSample();
        ASSERT_GT(modulation, 0.99f);
        sequencer.restartFromMidi();
        // 3000 samples are an eighth of a beat, so the restarted envelope has not yet reached its
        // stretch at full speed.
        for (int i = 0; i < 3000; ++i)
            modulation = sequencer.nextModulationSample();
        EXPECT_LT(modulation, 0.25f); // Where the clock stood, the envelope would have kept the brush at full speed.
    });
}

TEST_F(SequencerTest, AnEnvelopeIsInStepWithItsStrokesWhenThePageReturnsToItsSlot) {
    sequencer.envelopes[0].setLength(4);
    for (const int slot : {0, 1})
        rig.setMode(slot, WrapMode::direct);
    rig.hostPlays = true;
    rig.press(0);
    rig.runTo(beat);
    rig.press(1, 100);
    rig.runTo(3 * beat);
    // Slot 0 was struck at sample 0 and slot 1 at 24100. Both positions must count from slot 0's
    // own key and give 3; from slot 1's key they would be just under 2.
    sequencer.requestPatternSlot(0);
    sequencer.requestEnvelopeSlot(0);
    rig.block();
    EXPECT_NEAR(sequencer.getPlayPosition(0), 3, 1e-9);
    EXPECT_NEAR(sequencer.getEnvelopePlayPosition(0), 3, 1e-9);
}

TEST_F(SequencerTest, UntilAModeIsChosenTheEnvelopeAndThePlayheadsFollowTheSong) {
    // The level is 0 at beat 6, and the handle at 0 keeps it low for the sixth of a beat that is
    // played from there.
    sequencer.envelopes[0].addPoint(6, 0, 0.5f, 0);
    rig.hostPlays = rig.logsModulation = true;
    rig.press(0);
    rig.runTo(beat);
    rig.songBeats = 6;
    rig.block(4000);
    // Song beat 6 is 2 in a pattern of 4 beats and still 6 in an envelope of 8. Both positions are
    // those of the block's start.
    EXPECT_EQ(sequencer.getPlayPosition(0), 2);
    EXPECT_EQ(sequencer.getEnvelopePlayPosition(0), 6);
    EXPECT_GT(rig.modulation.back(), 0.99f);
}

TEST_F(SequencerTest, TheSongRunsOnWhileTheHostsPositionIsNotANumber) {
    rig.hostPlays = true;
    rig.songBeats = 1;
    rig.block();
    // From here on the reported position is unusable, and the sequencer has to count on by itself
    // from the block that began at beat 1.
    rig.jitterBeats = std::nan("");
    rig.runTo(beat);
    rig.press(2);
    // The key falls at song beat 2, so the stroke at 2.5 follows half a beat later. The extra
    // sample makes a last block begin exactly 2 beats in, at song beat 3.
    rig.runTo(2 * beat + 1);
    EXPECT_EQ(rig.strokes, (Records{silentOff(beat), on(1.5 * beat, 0.25f)}));
    EXPECT_NEAR(sequencer.getEnvelopePlayPosition(2), 3, 1e-9);
}

TEST_F(SequencerTest, SlotDataMovesWholeOrNotAtAll) {
    const auto dataOf = [this](int slot) {
        juce::MemoryBlock data;
        sequencer.writeSlotData(slot, data);
        return data;
    };
    const juce::MemoryBlock untouched = dataOf(5);
    // Two sizes in bytes head the parts: 84 for 21 words of events and 44 for 11 words of
    // envelope. The two words at the end are the hashes, category before name.
    EXPECT_EQ(untouched, formOf({84, 48,  0.f, .5f, 1.9f, 2.f, .5f, 1.9f, 4.f, .5f, 1.9f, 6.f, .5f, 1.9f, //
                                 0,  0,   8,   0.f, 0.f,  0,   0.f, 0.f,                                  //
                                 44, 0.f, .5f, .5f, .5f,  8.f, .5f, .5f,  .5f, 8.f, 0,    0,   0,   0}));

    // Makes slot 0 differ from slot 5, so that a read which took over only a part would show.
    sequencer.envelopes[0].addPoint(1, 1, 1, 1);
    sequencer.sequenceCategoryHash[0] = -7;
    sequencer.sequenceNameHash[0] = 9;
    const juce::MemoryBlock data = dataOf(0);
    const std::size_t numWords = data.getSize() / 4;
    EXPECT_EQ(withWord(withWord(data, numWords - 2, -7), numWords - 1, 9), data);

    for (std::size_t size = 0; size < data.getSize(); ++size)
        EXPECT_FALSE(sequencer.readSlotData(5, asBytes(data).first(size))) << size;
    // Behind the envelope's length come two reserved words and two hashes, hence the 5. The events
    // ahead of it are sound, so applying them before the envelope is checked would leave the slot
    // half changed.
    EXPECT_FALSE(sequencer.readSlotData(5, asBytes(withWord(data, numWords - 5, 99.f)))) << "the envelope's length";
    EXPECT_EQ(dataOf(5), untouched);

    EXPECT_TRUE(sequencer.readSlotData(5, asBytes(data)));
    EXPECT_EQ(dataOf(5), data);
}

} // namespace
} // namespace vispel::test
