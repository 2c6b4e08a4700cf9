#include "tests/engine/sequencer/SequencerRig.h"

#include <cmath>
#include <random>

namespace vispel::test {
namespace {

constexpr int patternBeats = 4;

// Each event is known by its velocity. They lie on the first beat, in the shuffle windows, close together and at the
// very end.
const std::vector<EventNode> strokes{
    {0, 0.1f, 0.499f}, {0.5f, 0.3f, 0.2f}, {1.25f, 0.5f, 0.01f}, {1.3f, 0.7f, 1.2f}, {3.75f, 0.9f, 0.249f}};
const std::vector<EventNode> oneShots1{
    {0, 0.1f, 1}, {0.02f, 0.3f, 0}, {1, 0.5f, 1}, {2.5f, 0.7f, 0}, {3.998f, 0.9f, 1}};
const std::vector<EventNode> oneShots2{{1 / 3.0f, 0.2f, 0}, {2, 0.4f, 1}};

struct Feel {
    const char* name;
    Humanising humanising;
    double maxShiftBeats;
};

struct Host {
    const char* name;
    bool plays;
    WrapMode mode;
    int jitterSamples;
};

struct Blocks {
    const char* name;
    std::vector<int> sizes; // Used in turn.
};

struct Edge {
    bool on;
    float velocity;
    double beats;
};

std::vector<Edge> edgesOf(const std::vector<EventNode>& nodes, bool areStrokes) {
    std::vector<Edge> edges;
    for (const EventNode& node : nodes) {
        edges.push_back({areStrokes || node.isOpen(), node.velocity, node.start});
        if (areStrokes)
            edges.push_back({false, node.velocity, node.end()});
    }
    return edges;
}

void expectEveryPass(const Records& played, const std::vector<Edge>& edges, int passes, double samplesPerBeat,
                     double toleranceSamples, double originSamples = 0) {
    const std::size_t count = edges.size() * static_cast<std::size_t>(passes);
    ASSERT_GE(played.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const Edge& edge = edges[i % edges.size()];
        const double beats = static_cast<double>(i / edges.size() * patternBeats) + edge.beats;
        ASSERT_EQ(played[i].on, edge.on) << "beat " << beats;
        ASSERT_NEAR(played[i].velocity, edge.velocity, 0.06) << "beat " << beats;
        ASSERT_NEAR(played[i].time, originSamples + beats * samplesPerBeat, toleranceSamples) << "beat " << beats;
    }
}

void playAndCheck(double rate, double tempo, const Blocks& blocks, const Feel& feel, const Host& host, int passes) {
    SCOPED_TRACE(testing::Message() << rate << " Hz, " << tempo << " bpm, blocks " << blocks.name << ", " << feel.name
                                    << ", " << host.name);
    SequencerRig rig(rate);
    rig.tempo = tempo;
    rig.hostPlays = host.plays;
    rig.songBeats = 5 * patternBeats;
    rig.setMode(3, host.mode);
    draw(rig.sequencer.strokeLists[3], patternBeats, strokes, oneShots1, oneShots2);
    rig.sequencer.strokeLists[3].setHumanising(feel.humanising);

    const double samplesPerBeat = rig.samplesPerBeat();
    std::minstd_rand random(static_cast<unsigned>(rate + tempo));
    std::uniform_int_distribution jitter(-host.jitterSamples, host.jitterSamples);
    rig.press(3);
    for (std::size_t i = 0; static_cast<double>(rig.now) < (passes * patternBeats + 0.1) * samplesPerBeat; ++i) {
        rig.jitterBeats = jitter(random) / samplesPerBeat;
        rig.block(blocks.sizes[i % blocks.sizes.size()]);
    }

    // When the first stroke comes after the first block, the brush leads up to it without an attack.
    if (rig.strokes.front() == on(0, 0))
        rig.strokes.erase(rig.strokes.begin());

    const double tolerance = 1 + host.jitterSamples + feel.maxShiftBeats * samplesPerBeat;
    expectEveryPass(rig.strokes, edgesOf(strokes, true), passes, samplesPerBeat, tolerance);
    expectEveryPass(rig.oneShots1, edgesOf(oneShots1, false), passes, samplesPerBeat, tolerance);
    expectEveryPass(rig.oneShots2, edgesOf(oneShots2, false), passes, samplesPerBeat, tolerance);
}

const Feel straight{"straight", {}, 0};
const Host jitteryHost{"host beat with jitter", true, WrapMode::hostBeat, 12};

TEST(SequencerTiming, EveryEventSoundsOnceAPassAndInItsPlace) {
    const Blocks blockings[] = {{"of 64", {64}},
                                {"of 441", {441}},
                                {"of 512", {512}},
                                {"of 2048", {2048}},
                                {"varying", {0, 1, 2048, 0, 0, 37, 1000, 2, 511}},
                                {"longer than the pattern", {2'000'000, 100}}};
    const Feel feels[] = {
        straight,
        {"shuffled and late", {.delay = 0.1f, .shuffle = 1}, 0.7},
        {"sixteenths and early", {.delay = -0.1f, .shuffle = 0.6f, .shuffleMode = 1}, 0.25},
        {"loose", {.timeRandom = 0.05f, .velocityRandom = 0.05f}, 0.11},
        {"all at once", {.delay = 0.1f, .shuffle = 1, .timeRandom = 0.1f}, 0.9},
        {"far beyond the sliders", {.delay = -3e38f, .shuffle = -50, .timeRandom = 3.4e38f}, patternBeats},
    };
    const Host hosts[] = {{"host stopped", false, WrapMode::followHost, 0},
                          {"direct", true, WrapMode::direct, 0},
                          {"following the host with jitter", true, WrapMode::followHost, 3},
                          jitteryHost};

    for (const double rate : {44100, 48000, 96000, 192000})
        for (const double tempo : {60.0, 97.3, 120.0, 174.0, 300.0})
            for (const Blocks& blocks : blockings)
                for (const Feel& feel : feels)
                    for (const Host& host : hosts)
                        ASSERT_NO_FATAL_FAILURE(playAndCheck(rate, tempo, blocks, feel, host, 4));
}

TEST(SequencerTiming, NothingDriftsInAnHour) {
    playAndCheck(44100, 97.3, {"varying", {1, 480, 33}}, straight, {"direct", true, WrapMode::direct, 0}, 1460);
    playAndCheck(96000, 120, {"of 512", {512}}, straight, jitteryHost, 1800);
}

TEST(SequencerTiming, FollowsAChangeOfTempoAndIgnoresOneThatMakesNoSense) {
    SequencerRig rig;
    draw(rig.sequencer.strokeLists[0], 1, {}, {{0, 0.5f, 1}});
    rig.press(0);
    rig.runTo(36000);
    for (const double nonsense : {0.0, -120.0, 1e300, std::nan("")}) {
        rig.tempo = 60;
        rig.block();
        rig.tempo = nonsense;
        rig.block(1000);
    }
    rig.tempo = 60;
    rig.runTo(110000);
    EXPECT_EQ(rig.oneShots1, (Records{on(0), on(24000), on(60000), on(108000)}));
}

// The standalone's player has a position but no tempo, and a host may change the rate between two songs.
TEST(SequencerTiming, WithoutAHostTempoTheLastOneHoldsAtEveryRate) {
    const struct {
        const char* name;
        std::optional<double> earlierTempoBpm;
        double expectedBpm;
    } cases[] = {{"no tempo ever", std::nullopt, 120}, {"a tempo once", 90, 90}};
    for (const auto& row : cases)
        for (const double rate : {44100, 48000, 96000}) {
            SCOPED_TRACE(testing::Message() << row.name << ", " << rate << " Hz");
            Sequencer sequencer;
            draw(sequencer.strokeLists[0], 1, {}, {{0, 0.5f, 1}});
            sequencer.processBlock(100, {row.earlierTempoBpm}, [](int, const BlockEvents&, int) {});
            sequencer.prepare(rate);

            sequencer.queueTrigger({0, 0, true});
            Records hits;
            constexpr int blockSize = 500;
            for (std::int64_t now = 0; now < 200'000; now += blockSize)
                sequencer.processBlock(blockSize, {}, [&](int firstSample, const BlockEvents& events, int length) {
                    for (const EventRecord& hit : events.oneShots1)
                        hits.push_back(on(static_cast<double>(now + firstSample + hit.sampleOffset())));
                    for (int i = 0; i < length; ++i)
                        static_cast<void>(sequencer.nextModulationSample());
                });
            ASSERT_GE(hits.size(), 3u);
            EXPECT_NEAR(hits[2].time - hits[1].time, rate * 60 / row.expectedBpm, 1);
            EXPECT_EQ(sequencer.getTempoBpm(), row.expectedBpm);
        }
}

// A note from one song beat to another, with a hit and a short stroke on every beat of the pattern. The host places
// each key on the sample nearest its beat, so at most tempi a key lies a fraction of a sample off it, and the pattern
// a fraction more where it counts from the key.
struct HeldNote {
    double pressBeats, releaseBeats;
    int expectedHits;
};

Records playHeldNote(double tempo, WrapMode mode, bool hostPlays, const HeldNote& note, int blockSize) {
    SequencerRig rig(44100);
    rig.tempo = tempo;
    rig.hostPlays = hostPlays;
    rig.setMode(0, mode);
    draw(rig.sequencer.strokeLists[0], patternBeats,
         {{0, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, {3, 0.5f, 0.5f}},
         {{0, 0.5f, 1}, {1, 0.5f, 1}, {2, 0.5f, 1}, {3, 0.5f, 1}});
    const std::int64_t press = std::llround(note.pressBeats * rig.samplesPerBeat()),
                       release = std::llround(note.releaseBeats * rig.samplesPerBeat());
    while (rig.now < release + 2 * blockSize) {
        const auto inBlock = [&](std::int64_t sample) { return sample >= rig.now && sample < rig.now + blockSize; };
        if (inBlock(press))
            rig.press(0, static_cast<int>(press - rig.now));
        if (inBlock(release))
            rig.release(0, static_cast<int>(release - rig.now));
        rig.block(blockSize);
    }
    Records played;
    for (const EventRecord& record : rig.strokes)
        if (record.on && record.velocity > 0)
            played.push_back(record);
    for (const EventRecord& hit : rig.oneShots1)
        played.push_back(hit);
    for (const EventRecord& record : played) {
        EXPECT_GE(record.time, press);
        EXPECT_LT(record.time, release);
    }
    const auto hits = static_cast<int>(rig.oneShots1.size());
    EXPECT_EQ(hits, note.expectedHits);
    EXPECT_EQ(static_cast<int>(played.size()), 2 * note.expectedHits) << "a stroke for every hit";
    return played;
}

// A note that ends on a beat, as most notes in a clip do, ends before that beat's hit. Whatever the blocks, each event
// lands on one sample: the release's own slice never hands its sample to the one before.
TEST(SequencerTiming, AHeldKeyPlaysWhatFallsWhileItIsHeldOnTheSameSampleAtEveryBlockSize) {
    const HeldNote notes[] = {{4, 8, 4}, {4, 12, 8}, {0, 4, 4}, {5, 6.5, 2}, {3, 4, 1}};
    for (const double tempo : {97.0, 120.0, 123.0, 133.0})
        for (const WrapMode mode : {WrapMode::direct, WrapMode::hostBeat, WrapMode::followHost})
            for (const bool hostPlays : {true, false})
                for (const HeldNote& note : notes) {
                    SCOPED_TRACE(testing::Message() << tempo << " bpm, mode " << static_cast<int>(mode)
                                                    << (hostPlays ? ", host playing" : ", host stopped") << ", beats "
                                                    << note.pressBeats << " to " << note.releaseBeats);
                    const Records everySample = playHeldNote(tempo, mode, hostPlays, note, 1);
                    for (const int blockSize : {64, 512, 1000, 8192})
                        EXPECT_EQ(playHeldNote(tempo, mode, hostPlays, note, blockSize), everySample)
                            << "blocks of " << blockSize;
                }
}

// A clip of notes that are each one pass long, on one key or on two keys in turn, whose slots hold the same pattern.
// The first key falls somewhere into its block, and every later key somewhere else in its own. A host sends a note's
// release before or after the next note's press. Each key starts its pattern on its own sample.
struct BackToBackNotes {
    WrapMode mode;
    int blockSize;
    double firstKey; // Samples into the first block.
    bool releaseFirst, twoKeys;
};

void playBackToBack(const BackToBackNotes& clip) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(clip.mode) << ", blocks of " << clip.blockSize
                                    << ", first key at " << clip.firstKey
                                    << (clip.releaseFirst ? ", release first" : ", press first")
                                    << (clip.twoKeys ? ", two keys" : ", one key"));
    constexpr int notes = 50;
    const int otherSlot = clip.twoKeys ? 1 : 0;
    SequencerRig rig(44100);
    rig.tempo = 133;
    rig.hostPlays = true;
    rig.songBeats = 2 * patternBeats - clip.firstKey / rig.samplesPerBeat();
    const auto drawn = [&](const std::vector<EventNode>& events) {
        return clip.twoKeys ? std::vector(events.begin(), events.end() - 1) : events;
    };
    for (const int slot : {0, otherSlot}) {
        rig.setMode(slot, clip.mode);
        draw(rig.sequencer.strokeLists[slot], patternBeats, drawn(strokes), drawn(oneShots1));
    }

    for (int note = 0; note <= notes + 1; rig.block(clip.blockSize)) {
        const auto offset =
            static_cast<int>(std::llround(clip.firstKey + note * patternBeats * rig.samplesPerBeat()) - rig.now);
        if (offset >= clip.blockSize)
            continue;
        const int slot = note % 2 == 0 ? 0 : otherSlot, previous = note % 2 == 0 ? otherSlot : 0;
        if (note > 0 && clip.releaseFirst)
            rig.release(previous, offset);
        rig.press(slot, offset);
        if (note > 0 && !clip.releaseFirst)
            rig.release(previous, offset);
        ++note;
    }
    // A key lands on a whole sample, up to half a sample from where its note begins.
    const double tolerance = 1.5, samplesPerBeat = rig.samplesPerBeat();
    EXPECT_NO_FATAL_FAILURE(
        expectEveryPass(rig.strokes, edgesOf(drawn(strokes), true), notes, samplesPerBeat, tolerance, clip.firstKey));
    EXPECT_NO_FATAL_FAILURE(expectEveryPass(rig.oneShots1, edgesOf(drawn(oneShots1), false), notes, samplesPerBeat,
                                            tolerance, clip.firstKey));
}

TEST(SequencerTiming, BackToBackNotesGiveEachEventOnce) {
    for (const WrapMode mode : {WrapMode::direct, WrapMode::hostBeat, WrapMode::followHost})
        for (const int blockSize : {64, 512, 2048})
            for (const double firstKey : {0.0, 1234.5, 1900.0})
                for (const bool releaseFirst : {true, false})
                    for (const bool twoKeys : {false, true})
                        playBackToBack({mode, blockSize, firstKey, releaseFirst, twoKeys});
}

// The old pattern has nothing on its first beat: the new pattern's own first beat is all there is, and sounds on its
// key, whichever of the two notes the host sends first.
TEST(SequencerTiming, ANoteOfAnotherSlotKeepsAFirstBeatThatTheOldPatternLacks) {
    for (const bool releaseFirst : {true, false}) {
        SCOPED_TRACE(releaseFirst ? "release first" : "press first");
        SequencerRig rig;
        rig.hostPlays = true;
        for (const int slot : {0, 1})
            rig.setMode(slot, WrapMode::direct);
        draw(rig.sequencer.strokeLists[0], patternBeats, {{1, 0.5f, 1}}, {{0.5f, 0.5f, 1}});
        draw(rig.sequencer.strokeLists[1], patternBeats, {{0, 0.75f, 1}}, {{0, 0.75f, 1}});

        constexpr int blockSize = 512, nextKeyBlock = 188 * blockSize;
        rig.press(0, 400);
        rig.runTo(nextKeyBlock, blockSize);
        rig.strokes.clear();
        rig.oneShots1.clear();
        constexpr int nextKey = 400 + patternBeats * 24000 - nextKeyBlock;
        for (const bool pressed : {!releaseFirst, releaseFirst})
            rig.sequencer.queueTrigger({pressed ? 1 : 0, nextKey, pressed});
        rig.runTo(nextKeyBlock + 12000, blockSize);

        EXPECT_EQ(rig.strokes, (Records{on(nextKeyBlock + nextKey, 0.75f)}));
        EXPECT_EQ(rig.oneShots1, (Records{on(nextKeyBlock + nextKey, 0.75f)}));
    }
}

} // namespace
} // namespace vispel::test
