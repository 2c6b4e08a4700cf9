/*
 * Checks a curve of points between two fixed ends: its value at a place, its editing and its
 * stored bytes. A form holds x, y, cx and cy of one point after another, then the length and two
 * reserved words. The tests load such forms, edit through copies of points that carry an id, and
 * compare values or the form saved afterwards. A load ends the life of earlier ids, so a copy
 * taken before it can no longer be used for an edit.
 */
#include "engine/sequencer/Envelope.h"
#include "tests/engine/sequencer/StoredForms.h"

#include <gmock/gmock.h>

namespace vispel::test {
namespace {

std::vector<float> placesOf(const Envelope& envelope) {
    std::vector<float> places;
    for (const EnvelopePoint& point : envelope.getPoints())
        places.push_back(point.x);
    return places;
}

// Rises from 0 to 1 at beat 4 and falls back, with the given handles on the way up.
juce::MemoryBlock peak(float cx = 0.5f, float cy = 0.5f) {
    return formOf({0.f, 0.f, cx, cy, 4.f, 1.f, .5f, .5f, 8.f, 0.f, .5f, .5f, 8.f, 0, 0});
}

TEST(Envelope, DrawsAndPlaysTheSameCurve) {
    // Two points share an x at 0, 1 and 2, and the shared place belongs to the earlier one: x = 1
    // gives 0.2, while 1.001 already gives 0.9.
    const auto step = formOf({0.f, .1f, .5f, .5f, 0.f, .2f, .5f, .2f, 1.f, .2f, .5f, .5f, 1.f, .9f, .5f, .9f, //
                              2.f, .9f, .5f, .5f, 2.f, .1f, .5f, .5f, 2.f, 0,   0});
    const struct {
        const char* name;
        juce::MemoryBlock form;
        float x, expected;
    } cases[] = {
        {"new", savedForm(Envelope{}), 3.3f, 0.5f},
        {"straight, rising", peak(), 1, 0.25f},
        {"halfway up the hill", peak(), 2, 0.5f},
        {"straight, falling", peak(), 6, 0.5f},
        {"on a point", peak(), 4, 1},
        {"at the length", peak(), 8, 0},
        {"bowed by cy", peak(0.5f, 1), 2, 0.75f},
        {"held back by cx", peak(0, 0.5f), 2, 0.25f},
        {"a point on the start point", step, 0, 0.1f},
        {"two points at one x", step, 1, 0.2f},
        {"just after them", step, 1.001f, 0.9f},
        {"a point on the end point", step, 2, 0.9f},
    };
    Envelope envelope; // One for all rows, so that a segment remembered from the last one would show.
    for (const auto& row : cases) {
        ASSERT_TRUE(envelope.loadFromData(asBytes(row.form))) << row.name;
        // Has to follow the load, so that the playback value is that of the row's own curve.
        envelope.takeSnapshot();
        EXPECT_NEAR(envelope.getValueAt(row.x), row.expected, 1e-6) << row.name;
        EXPECT_NEAR(envelope.getPlaybackValue(row.x), row.expected, 1e-6) << row.name;
    }
}

TEST(Envelope, FindsPointsForTheMouse) {
    Envelope envelope;
    EXPECT_EQ(envelope.findNearestPoint(3.9f).x, 0);
    // 4 is as far from 0 as from 8, and the end point wins the tie.
    EXPECT_EQ(envelope.findNearestPoint(4).x, 8);

    envelope.addPoint(4, 0, 0.5f, 0.5f);
    envelope.addPoint(2, 0, 0.5f, 0.5f);
    const struct {
        float x, nearest, segmentStart;
    } cases[] = {{-1, 0, 0}, {1, 0, 0}, {2, 2, 0}, {3, 2, 2}, {3.1f, 4, 2}, {6, 8, 4}, {9, 8, 4}};
    // Other ties go to the left, 1 to 0 and 3 to 2, but 6 goes to the end point at 8. A place on a
    // point belongs to the segment that ends there, so 2 gives 0, and places outside the curve
    // give the first or the last segment.
    for (const auto& row : cases) {
        EXPECT_EQ(envelope.findNearestPoint(row.x).x, row.nearest) << row.x;
        EXPECT_EQ(envelope.findSegmentStart(row.x).x, row.segmentStart) << row.x;
    }
}

TEST(Envelope, EditsKeepTheOrderAndTheFixedPoints) {
    Envelope envelope;
    EnvelopePoint dragged = *envelope.addPoint(1, 0.2f, 0.5f, 0.5f);
    envelope.addPoint(3, 0.4f, 0.5f, 0.5f);
    // The copy keeps its id, which lets the update find the point although it moves past its
    // neighbour at 3.
    dragged.x = 4;
    EXPECT_TRUE(envelope.updatePoint(dragged));

    EnvelopePoint start = envelope.getPoints().front();
    // The start point takes only the level from an update: x stays 0 and 1.5 is cut to 1. The end
    // point shares that level.
    start.x = 2;
    start.y = 1.5f;
    EXPECT_TRUE(envelope.updatePoint(start));
    EXPECT_FALSE(envelope.removePoint(start.id));
    EXPECT_THAT(placesOf(envelope), testing::ElementsAre(0, 3, 4, 8));
    EXPECT_EQ(envelope.getPoints().back().y, 1);

    // The movable point at 4 lies on the new end and goes. The 4 that remains is the end point, as
    // the refused update of the dragged point shows.
    envelope.setLength(4);
    EXPECT_THAT(placesOf(envelope), testing::ElementsAre(0, 3, 4));
    const auto revision = envelope.getRevision();
    EXPECT_FALSE(envelope.updatePoint(dragged));
    EXPECT_FALSE(envelope.removePoint(dragged.id));
    EXPECT_FALSE(envelope.addPoint(notANumber, 0, 0, 0));
    EXPECT_EQ(envelope.getRevision(), revision);

    ASSERT_TRUE(envelope.loadFromData(asBytes(savedForm(envelope))));
    EXPECT_FALSE(envelope.findPoint(start.id)) << "a load ends every drag";
    EXPECT_NE(envelope.getRevision(), revision);
}

TEST(Envelope, AMovedPointLeavesEveryBendWhereItIs) {
    // {x, y, cx, cy} of the start point, three points and the end point.
    const auto hills = formOf({0.f, .5f, .5f, .3f, 2.f, .2f, .5f, .2f, 3.f, .2f, .5f, .6f, //
                               5.f, .9f, .5f, .5f, 8.f, .5f, .5f, .5f, 8.f, 0,   0});
    const struct {
        const char* name;
        std::size_t point;
        float x, y;
    } cases[] = {
        {"down and to the right", 1, 2.5f, 0.8f},           {"up", 3, 5, 0.1f},
        {"past its neighbour on the right", 2, 6, 0.2f},    {"past its neighbour on the left", 3, 1, 0.9f},
        {"the start point, and so the end point", 0, 0, 1},
    };
    for (const auto& row : cases) {
        Envelope envelope;
        ASSERT_TRUE(envelope.loadFromData(asBytes(hills)));
        // A copy from before the move. Points change places when one passes another, so they are
        // found again by id and not by index.
        const auto before = envelope.getPoints();
        EnvelopePoint moved = before[row.point];
        moved.x = row.x;
        moved.y = row.y;
        ASSERT_TRUE(envelope.updatePoint(moved));
        for (const EnvelopePoint& point : before)
            EXPECT_EQ(envelope.findPoint(point.id)->cy, point.cy) << row.name;

        // And so a move there and back again gives the curve back as it was.
        ASSERT_TRUE(envelope.updatePoint(before[row.point]));
        EXPECT_EQ(savedForm(envelope), hills) << row.name;
    }
}

TEST(Envelope, ABendMayReachBeyondTheLevelsOfItsSegment) {
    const auto bulge = formOf({0.f, .5f, .5f, 1.f, 4.f, .5f, .5f, .5f, 8.f, .5f, .5f, .5f, 8.f, 0, 0});
    Envelope envelope;
    ASSERT_TRUE(envelope.loadFromData(asBytes(bulge)));
    EXPECT_EQ(savedForm(envelope), bulge) << "loaded as it is";

    EnvelopePoint point = envelope.getPoints()[1];
    // Both ends of this segment stand at 0.5, so a handle at 0 lies outside their levels, as does
    // the 1 of the segment before. Neither may be pulled in, even when the point moves to 5.
    point.cy = 0;
    ASSERT_TRUE(envelope.updatePoint(point));
    EXPECT_EQ(envelope.getPoints()[1].cy, 0) << "a handle bends as far as it is dragged";

    point.x = 5;
    ASSERT_TRUE(envelope.updatePoint(point));
    EXPECT_EQ(envelope.getPoints()[0].cy, 1);
    EXPECT_EQ(envelope.getPoints()[1].cy, 0);
}

TEST(Envelope, HoldsAndStoresAsManyPointsAsItMayAndNoMore) {
    Envelope envelope;
    // Steps of 1/200 stay well below 7, so the point tried there can be refused for the count
    // alone.
    for (std::size_t i = 0; i < Envelope::maxMovablePoints; ++i)
        ASSERT_TRUE(envelope.addPoint(static_cast<float>(i) / 200, 0.3f, 0.5f, 0.5f));
    EXPECT_FALSE(envelope.addPoint(7, 0.3f, 0.5f, 0.5f));

    juce::MemoryBlock form = savedForm(envelope);
    // 1026 points of 16 bytes make 16416, and the length with the two reserved words adds 12. Two
    // of the points are the fixed ends, which leaves 1024 movable ones.
    EXPECT_EQ(form.getSize(), 16428u);
    EXPECT_TRUE(Envelope::parse(asBytes(form)));
    // The first 16 bytes of a peak are one whole point, so the form stays well formed and only has
    // a point too many.
    form.insert(peak().getData(), 16, 0);
    EXPECT_FALSE(Envelope::parse(asBytes(form)));
}

TEST(Envelope, LoadsWhatIsSoundMendsWhatIsOutOfRangeAndRefusesTheRest) {
    const auto before = savedForm(Envelope{});
    ASSERT_EQ(before, formOf({0.f, .5f, .5f, .5f, 8.f, .5f, .5f, .5f, 8.f, 0, 0}));
    // Two points take words 0 to 7, word 8 is the length and words 9 and 10 are reserved. The
    // length ends at byte 36, so a form cut there loads and one cut at 35 does not.
    const auto level = formOf({0.f, .2f, .1f, .3f, 3.f, .4f, .6f, .7f, 3.f, 0, 0});
    const struct {
        const char* name;
        juce::MemoryBlock form;
        // Without a value the load must be refused. Otherwise this is the form saved afterwards,
        // in which a length of 2.6 has become 3 and the reserved words are 0 again.
        std::optional<juce::MemoryBlock> expected;
    } cases[] = {
        {"whole", peak(0.1f, 0.9f), peak(0.1f, 0.9f)},
        {"no movable points", level, level},
        {"no reserved bytes", cutTo(level, 36), level},
        {"reserved bytes in use", withWord(level, 10, -1), level},
        {"length to be rounded", withWord(level, 8, 2.6f), level},
        {"end point off the length", withWord(level, 4, 1.f), level},
        {"value above 1", withWord(peak(), 5, 1e30f), peak()},
        {"handle below 0", peak(-3, 0.5f), peak(0, 0.5f)},
        {"points out of order", formOf({0.f, 0, 0, 0, 2.f, 0, 0, 0, 1.f, 0, 0, 0, 3.f, 0, 0, 0, 3.f, 0, 0}),
         formOf({0.f, 0, 0, 0, 1.f, 0, 0, 0, 2.f, 0, 0, 0, 3.f, 0, 0, 0, 3.f, 0, 0})},
        {"empty", {}, std::nullopt},
        {"length cut off", cutTo(level, 35), std::nullopt},
        {"length 0", withWord(level, 8, 0.f), std::nullopt},
        {"length 17", withWord(level, 8, 17.f), std::nullopt},
        {"length not a number", withWord(level, 8, notANumber), std::nullopt},
        {"x not a number", withWord(peak(), 4, notANumber), std::nullopt},
        {"infinite handle", peak(0.5f, infinity), std::nullopt},
    };
    for (const auto& row : cases) {
        Envelope envelope;
        EXPECT_EQ(envelope.loadFromData(asBytes(row.form)), row.expected.has_value()) << row.name;
        // A refused load must leave the envelope as it was, hence the form of a new one.
        EXPECT_EQ(savedForm(envelope), row.expected.value_or(before)) << row.name;
    }
}

} // namespace
} // namespace vispel::test
