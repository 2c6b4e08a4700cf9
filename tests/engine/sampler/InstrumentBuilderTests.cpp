/*
 * Builds instruments from archives in memory and on disk, then judges each load by what can be
 * heard: it plays notes and the brush and reads back sample values. The fixture's recordings each
 * hold one steady value, so a heard number tells which recording was chosen. One sampler and one
 * loop player serve all loads of a test, so whatever an earlier load left behind would show up in
 * a later one.
 */
#include "engine/sampler/InstrumentBuilder.h"
#include "tests/engine/sampler/Recordings.h"
#include "tests/support/ByteEditing.h"
#include "tests/support/FixtureInstrument.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <set>

namespace vispel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct InstrumentBuilderTest : testing::Test {
    /// "hit_01.wav" holds 1, and so on to "hit_11.wav"; after a gap, "hit_13.wav" holds 13.
    InstrumentBuilderTest() {
        for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
            recordings.add("hit_" + juce::String(n).paddedLeft('0', 2) + ".wav", steadyWav(n));
        // It shares its name with a WAV entry that holds 1, so hearing 100 proves that the packed
        // one was taken.
        recordings.add("hit_01.qpx", content::encodePackedPcm(Pcm(8, 100)));
    }

    std::vector<KeySetDescriptor> build(const juce::String& json) {
        // A copy, so that each call starts from the bare recordings and adds just its own
        // description.
        auto archive = recordings;
        archive.addText("instrument.json", json);
        return builder.build(archive.toBytes(), "instrument");
    }

    std::vector<KeySetDescriptor> buildKeySets(const juce::String& keySets) {
        return build(R"({"keysets": [)" + keySets + "]}");
    }

    int play(int keySet, int velocity = 127) {
        // A note still sounding would be added to the value that is read.
        sampler.stopAllVoices();
        sampler.noteOn(keySet, 0, velocity, 1, 1);
        return toPcmValue(sampler.render(1)[0]);
    }

    /// For round robin, every value that a velocity can give.
    std::set<int> variantsAt(int keySet, int velocity) {
        std::set<int> heard;
        // A round robin has been right through its list after this many notes, however many
        // variants it holds.
        for (std::size_t i = 0; i < QSSampler::maxVariants; ++i)
            heard.insert(play(keySet, velocity));
        return heard;
    }

    float brush() {
        loopPlayer.gate = true;
        float peak = 0;
        // 300 samples outlast the fade-in of 0.0045 s, which is 216 samples at 48 kHz.
        for (int i = 0; i < 300; ++i)
            peak = std::max(peak, loopPlayer.render(1, 1, 1, 1));
        return peak;
    }

    content::ArchiveWriter recordings;
    QSSampler sampler;
    LoopPlayer loopPlayer;
    // Declared after the sampler and the loop player because it is constructed from them.
    InstrumentBuilder builder{sampler, loopPlayer};
};

TEST_F(InstrumentBuilderTest, PlaysAnInstrumentFromDiskUntilTheNextLoadEvenOneThatFails) {
    const TemporaryFolder folder;
    for (const bool packed : {true, false}) {
        const FixtureInstrument instrument{.packed = packed};
        ASSERT_EQ(builder.build(instrument.install(folder.get()), "instrument").size(), 6u);
        for (std::size_t k = 0; k < instrument.keySets.size(); ++k) {
            sampler.noteOn(static_cast<int>(k), 0, 1, 1, 1);
            const auto heard = sampler.render(399);
            for (std::size_t i = 0; i < heard.size(); ++i)
                ASSERT_EQ(toPcmValue(heard[i]), instrument.keySets[k][i]) << "key set " << k << ", frame " << i;
        }
        EXPECT_GT(brush(), 0.4f);
    }

    // This note is still sounding when the failing loads begin. Afterwards it must be silent, and
    // neither a new note nor the brush may find anything to play.
    sampler.noteOn(0, 0, 127, 1, 1);
    for (const auto& nothing : {juce::File(), folder.get(), folder.get().getChildFile("missing.qsa")})
        EXPECT_THAT(builder.build(nothing, "instrument"), IsEmpty());
    EXPECT_EQ(sampler.render(1)[0], 0);
    EXPECT_EQ(play(0), 0);
    EXPECT_EQ(brush(), 0);
}

TEST_F(InstrumentBuilderTest, SpreadsTheVariantsOverTheVelocities) {
    buildKeySets(R"({"samples": ["hit_01", "hit_02", "missing", "hit_03", "hit_04"], "overlap": 1, "qspcm": false,
                     "playmode": "roundrobin"},
                    {"midi_key": 1, "samples": ["hit_13"], "qspcm": false})");
    // The missing entry does not count, so four variants sit at 1/4, 2/4, 3/4 and 4/4 of the
    // velocities, and an overlap of 1 lets each reach 1/4 to either side. The second spans 0.25 to
    // 0.75 of 127, which is cut to 31 to 95.
    const std::pair<int, std::set<int>> cases[] = {{0, {1}},     {30, {1}},       {31, {1, 2}}, {63, {1, 2, 3}},
                                                   {64, {2, 3}}, {95, {2, 3, 4}}, {96, {3, 4}}, {127, {3, 4}}};
    for (const auto& [velocity, expected] : cases)
        EXPECT_EQ(variantsAt(0, velocity), expected) << velocity;
    // With no overlap given, a lone recording sits at the very top of the range and reaches no
    // lower, so 126 misses it.
    EXPECT_EQ(play(1, 127), 13);
    EXPECT_EQ(play(1, 126), 0);
}

TEST_F(InstrumentBuilderTest, NumberedEntriesRunPastNineAndStopAtTheFirstGap) {
    build(R"({"rivlonloop": "hit", "keysets": [
                 {"path": "hit", "overlap": 11, "qspcm": false, "playmode": "roundrobin", "samples": "no list"},
                 {"path": "hit", "midi_key": 1}]})");
    Pcm heard;
    // Twelve notes for eleven variants, so that the turn is seen to wrap. It starts at the second
    // variant, and a 13 would show that the search had gone on past the gap.
    for (int i = 0; i < 12; ++i)
        heard.push_back(static_cast<std::int16_t>(play(0, 64)));
    EXPECT_THAT(heard, ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2));
    EXPECT_EQ(play(1), 100) << "Entries are packed unless it says otherwise";
    // Full modulation lies 0.999 of the way from loop 10 to loop 11, and 10.999 rounds to 11.
    EXPECT_EQ(toPcmValue(brush()), 11);
}

TEST_F(InstrumentBuilderTest, ReadsEveryFieldOfAKeySet) {
    // A key of 5.9 is cut to 5 and "2" is read as a number. The bare 7 is no object and key 128 is
    // out of range, so neither yields a descriptor.
    const auto descriptors = buildKeySets(R"(
        {"title": "Open [\"1-\"]", "path": "hit", "midi_key": 5.9, "overlap": 1.5, "group": 3}, 7, {"midi_key": 128},
        {"midi_key": "2", "samples": ["hit_01"], "overlap": 1, "qspcm": false,
         "chokes": [{"group": 3, "time": 5e-5, "amount": 0.8, "velocity": 0.5}]})");
    EXPECT_THAT(descriptors, ElementsAre(KeySetDescriptor{"Open [\"1-\"]", "hit", 5, 1.5f, true, 3},
                                         KeySetDescriptor{"", "", 2, 1, false, 0}));

    sampler.noteOn(5, 0, 127, 1, 1);
    // The gain of 0 leaves just the choke to be heard. At velocity 0 it takes (1 - 0.5) * 0.8 =
    // 0.4 off the level, over the 2 whole samples that fit into 5e-5 s, so 100 becomes 80 and then
    // 60.
    sampler.noteOn(2, 0, 0, 0, 1);
    const auto heard = sampler.render(3);
    EXPECT_THAT((std::array{toPcmValue(heard[0]), toPcmValue(heard[1]), toPcmValue(heard[2])}),
                ElementsAre(80, 60, 60));
}

TEST_F(InstrumentBuilderTest, ADamagedKeySetLeavesItsNeighbourPlaying) {
    const juce::String repeated = R"({"path": "hit", "qspcm": false, "overlap": 99, "midi_key": 1}, )";
    // 4294967296 is 2^32: cut to 32 bits it would become key 0 and disturb the neighbour. The last
    // case piles 8000 key sets onto one key, and its null completes the list after the trailing
    // comma.
    const juce::String cases[] = {
        R"({"path": "hit", "midi_key": -1}, {"path": "hit", "midi_key": 4294967296}, {"midi_key": 1e999})",
        R"({"path": "hit", "midi_key": 1, "overlap": 1e999}, {"path": "hit", "midi_key": 1, "overlap": -1e38})",
        R"({"path": "hit", "midi_key": 1, "overlap": "nan", "group": "1e99999999999"})",
        R"({"path": "hit", "midi_key": 1, "group": 1, "chokes": [{"group": 1, "amount": -1e999, "time": 1e999},
            {"group": 1, "amount": 1e999, "velocity": 1e999, "time": -1}, {"group": 1, "amount": "nan", "time": "nan"}]})",
        R"({"path": [], "midi_key": 1, "qspcm": {}, "chokes": [null, 1, "x"], "samples": [[], {}, null]})",
        juce::String::repeatedString(repeated, 8000) + "null",
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.substring(0, 100));
        buildKeySets(R"({"path": "hit"}, )" + damaged);
        for (int velocity = 0; velocity <= 127; ++velocity) {
            sampler.noteOn(1, velocity % 3, velocity, 1, 1);
            // NaN fails the comparison too. The limit leaves room for three voices of 100 at once,
            // as 300 / 32767 is about 0.009.
            for (const float sample : sampler.render(8))
                ASSERT_LT(std::abs(sample), 0.01f);
        }
        EXPECT_EQ(play(0), 100);
    }
}

TEST_F(InstrumentBuilderTest, TextThatWouldHarmTheParserDescribesNothing) {
    const auto repeat = [](const char* text, int count) { return juce::String::repeatedString(text, count); };
    // Brackets inside quotes must not count as closing ones: in the third case such a count would
    // stay low while the real nesting reaches 200000. In the fourth, a scan that took the stray
    // quote for the start of a string would overlook the brackets after it.
    const juce::String cases[] = {
        repeat("[", 500000),
        repeat(R"({"a":)", 50000),
        repeat(R"(["]", '}', )", 200000),
        R"([-", )" + repeat("[", 500000),
        "{" + repeat(R"("a": 0, )", 70000) + "}",
        "99999999999999999999999",
        "1e99999999999",
    };
    // The key set in front of "more" is well formed, yet the text is refused as a whole and not
    // read in part.
    for (const auto& text : cases)
        EXPECT_THAT(build(R"({"keysets": [{"path": "hit"}], "more": )" + text + "}"), IsEmpty())
            << text.substring(0, 40);
    for (const char* text : {"", "no JSON", "[]", R"({"keysets": 1})", R"({"keysets": [{"midi_key": -)"})
        EXPECT_THAT(build(text), IsEmpty()) << text;
}

// It takes AddressSanitizer to see this one fail.
TEST(InstrumentDescription, AByteOrderMarkAloneIsNotReadPastItsEnd) {
    // No terminating zero follows the mark, so code that skips it and then looks for one would
    // leave the array.
    const std::uint8_t mark[] = {0xef, 0xbb, 0xbf};
    EXPECT_THAT(InstrumentDescription::parse(mark).keySets, IsEmpty());
}

TEST_F(InstrumentBuilderTest, NoChangedByteMakesAnArchiveUnsafeToPlay) {
    FixtureInstrument instrument;
    // A few frames are enough, and they keep the archive short: each of its bytes costs three
    // loads.
    instrument.keySets = {FixtureInstrument::tone(20, 7), FixtureInstrument::tone(3, 3)};
    instrument.loops = {FixtureInstrument::tone(5, 5), FixtureInstrument::tone(4, 4)};
    const auto whole = instrument.toArchive().toBytes();
    for (int offset = 0; offset < static_cast<int>(whole.getSize()); ++offset) {
        for (const std::uint8_t value : {0x00, 0x02, 0xff}) {
            builder.build(patched<std::uint8_t>(whole, offset, value), "instrument");
            sampler.noteOn(0, 0, 127, 0.5f, 1.5f);
            sampler.noteOn(1, 0, 127, 0.5f, 0.5f);
            for (const float sample : sampler.render(64))
                ASSERT_LE(std::abs(sample), 2.01f) << "byte " << offset;
            ASSERT_LE(brush(), 1.01f) << "byte " << offset;
        }
    }
}

} // namespace
} // namespace vispel::test
