/*
 * Gives short texts to the notation reader and checks the three things that come out of it: lists
 * of strokes and hits, a curve of brush speed, and complaints about mistakes. sequenceOf() wraps
 * the lines of a test into a complete text and returns the first sequence. The curve is judged by
 * loading it into the engine's Envelope and reading values between the written points, and a
 * mistake has to arrive as a std::runtime_error.
 */
#include "content/factory/SequenceNotation.h"

#include <gmock/gmock.h>

namespace vispel::content {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

// The two lines put in front make the caller's first line number 3, which the expected complaints
// count on.
FactorySequence sequenceOf(const juce::String& lines) {
    return readSequenceNotation("category Jazz\nsequence Swing\n" + lines).at(0);
}

// Matches an event of exactly four fields: start in beats, velocity as a written digit out of 9,
// length in beats, and a last one that may be anything.
auto eventAt(float start, int ninths, float length) {
    return testing::FieldsAre(FloatNear(start, 1e-5f), FloatNear(static_cast<float>(ninths) / 9, 1e-5f),
                              FloatNear(length, 1e-5f), testing::_);
}

TEST(SequenceNotation, DividesEachBeatAmongItsCharactersAndMergesTheRowsOfALane) {
    const auto [events, tail] = sequenceOf("feel  swing16 50  delay -20  time 10  velocity 40\n"
                                           "# A remark\n"
                                           "speed 9~~~ 3~~ | 6~\n"
                                           "brush 9-.. 3-6 | --\n"
                                           "tap   .... .2. | ..\n"
                                           "tone  8... ... | .7\n"
                                           "slap  ...5 ... | ..\n")
                                    .events;

    // A stroke lasts through its dashes and ends 0.001 beats early. "9-.." fills two of four
    // characters, so 0.5 becomes 0.499. The 6 starts at 1.66667 and is held through the third
    // beat, which gives 1.33333 - 0.001.
    EXPECT_THAT(events[indexOf(EventKind::strokes)],
                ElementsAre(eventAt(0, 9, 0.499f), eventAt(1, 3, 0.66567f), eventAt(1.66667f, 6, 1.33233f)));
    // Tap and tone share this lane and are sorted by start. The length tells them apart: 0 for a
    // tap, 1 for a tone. In ".7" the second of two characters starts half a beat into the third
    // beat, at 2.5.
    EXPECT_THAT(events[indexOf(EventKind::oneShots1)],
                ElementsAre(eventAt(0, 8, 1), eventAt(1.33333f, 2, 0), eventAt(2.5f, 7, 1)));
    EXPECT_THAT(events[indexOf(EventKind::oneShots2)], ElementsAre(eventAt(0.75f, 5, 1)));
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->length, 3);
    // The feel row is scaled on the way in: a delay of -20 becomes -0.02, a swing of 50 becomes
    // 0.5, a time of 10 becomes 0.01 and a velocity of 40 becomes 0.2.
    EXPECT_THAT(tail->humanising, testing::FieldsAre(FloatNear(-0.02f, 1e-6f), 0.5f, Humanising::sixteenthNotes,
                                                     FloatNear(0.01f, 1e-6f), FloatNear(0.2f, 1e-6f)));
}

TEST(SequenceNotation, DrawsTheBrushSpeedAsItIsWritten) {
    // Each row reads the curve at one place, given in beats. Straight from 1 to 9 over a beat, a
    // quarter of the way is 1 + 8 / 4 = 3. A swing of 80 moves the off-beat eighth from 1.5 to
    // 1.7, and the last sixteenth from 1.75 to 1.85.
    const struct {
        const char* name;
        const char* lines;
        float beats, lowestNinths, highestNinths;
    } cases[] = {
        {"a high digit is a fast brush", "speed 1- 9-", 1, 8.99f, 9.01f},
        {"straight", "speed 1- 9-", 0.25f, 2.99f, 3.01f},
        {"a swell comes late", "speed 1< 9<", 0.5f, 1, 4.5f},
        {"dying away comes early", "speed 9> 1>", 0.5f, 1, 4},
        {"a circle is slow to leave a point", "speed 1~ 9~", 0.1f, 1, 1.4f},
        {"and slow to reach one", "speed 1~ 9~", 0.9f, 8.6f, 9},
        {"the loop closes", "speed 3- 9-", 2, 2.99f, 3.01f},
        {"an off-beat is swung with the eighths", "feel swing8 80\nspeed 11 19", 1.7f, 8.99f, 9.01f},
        {"or with the sixteenths", "feel swing16 80\nspeed 11 1119", 1.85f, 8.99f, 9.01f},
    };
    for (const auto& row : cases) {
        Envelope envelope;
        // The brush row is there because a sequence without one is refused. It has two beats, as
        // the speed rows do, since rows of unequal length are refused too.
        envelope.load(sequenceOf(juce::String(row.lines) + "\nbrush 5 -").envelope);
        // Turns the curve's value back into the written digit: 0 is a 9, and 1 would be a 0.
        EXPECT_THAT((1 - envelope.getValueAt(row.beats)) * 9,
                    testing::AllOf(testing::Ge(row.lowestNinths), testing::Le(row.highestNinths)))
            << row.name;
    }
}

TEST(SequenceNotation, NamesTheLineOfAMistake) {
    const struct {
        const char* lines;
        const char* complaint;
    } cases[] = {
        {"speed 5 6\nbrush 5 - -", "line 4: this row is not as long"},
        {"speed 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5", "line 3: a row has 1 to 16 beats"},
        {"speed ~5", "line 3: the speed row begins with a digit"},
        {"speed 5<>6", "line 3: two shapes"},
        {"feel swing8 100\nspeed 5~67", "line 4: two points are too close"},
        {"brush 5.-", "line 3: a stroke begins with a digit"},
        {"tap 5.x.", "line 3: \"5.x.\" does not belong"},
        {"tap .5\ntone ..7.", "line 4: two hits of one lane"},
        {"tap 5\ntap 6", "line 4: \"tap\" is there twice"},
        {"kick 5", "line 3: \"kick\" means nothing"},
        {"feel time 101", "line 3: time needs a number"},
        {"feel swing8", "line 3: swing8 needs a number"},
        {"speed 5\nfeel swing8 60", "line 4: the feel comes before"},
        {"speed 5", "Swing needs a speed row and a brush row"},
        {"speed 5\nbrush 5\nsequence swing", "line 5: the name is taken"},
        {"speed 5\nbrush 5\nsequence Fourteen Chars", "line 5: the name does not fit"},
        {"speed 5\nbrush 5\ncategory Pop\ntap 5", "line 6: this line belongs to no sequence"},
    };
    for (const auto& row : cases)
        EXPECT_THAT([&] { sequenceOf(row.lines); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(row.complaint)));
}

} // namespace
} // namespace vispel::content
