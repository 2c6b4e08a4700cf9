/*
 * Checks the events of a pattern from drawing to playing: how a position is folded into a pass,
 * how three lists of events are edited and stored, and how a player turns them into timed records.
 * A list is filled, a snapshot of it is taken, and the player then answers for a range of beats.
 * Record times run on past the pattern's end instead of starting again at 0. The three lists share
 * one length, and an edit to one of the one-shot lists shows in the revision of the whole.
 */
#include "tests/engine/sequencer/SequencerRig.h"
#include "tests/engine/sequencer/StoredForms.h"

#include <gmock/gmock.h>

namespace vispel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::FloatNear;

// Takes the snapshot before asking the player, so that the records follow the list as it now
// stands.
Records eventsOf(EventList& list, double from, double to) {
    Records records;
    list.takeSnapshot();
    list.getPlayer().getEvents(from, to, records);
    return records;
}

auto hasLength(float beats) {
    return Field(&EventNode::length, FloatNear(beats, 1e-6f));
}

TEST(Timeline, WrapsAPositionByItsMode) {
    const struct {
        const char* name;
        WrapMode mode;
        bool hostPlaying;
        std::int32_t offset;
        double position, expected;
    } cases[] = {
        {"host stopped counts from the trigger", WrapMode::hostBeat, false, 0, 3, 0.5},
        {"direct", WrapMode::direct, true, 0, 11, 0.5},
        {"direct, before the trigger", WrapMode::direct, true, 0, 2, 7.5},
        {"host beat rounds the half up", WrapMode::hostBeat, true, 0, 3.25, 0.25},
        {"following the host", WrapMode::followHost, true, 0, 11, 3},
        {"a count-in", WrapMode::followHost, true, 0, -1, 7},
        {"a hair before the song", WrapMode::followHost, true, 0, -1e-20, 0},
        {"MIDI ignores the trigger even when stopped", WrapMode::midi, false, 0, 3, 3},
        {"an unknown mode", WrapMode{77}, true, 0, 3, 3},
        {"an offset", WrapMode::direct, true, 3, 3, 3.5},
        {"the lowest offset", WrapMode::direct, true, std::numeric_limits<std::int32_t>::min(), 3, 0.5},
    };
    // The trigger is at 2.5 and a pass has 8 beats. Direct counts from 2.5, so 11 gives 8.5 and
    // wraps to 0.5. The host beat counts from 3, to which 2.5 is rounded, so 3.25 gives 0.25. The
    // lowest offset is a whole number of passes, as 8 divides 2 to the 31st, and so changes
    // nothing.
    for (const auto& row : cases) {
        Timeline timeline;
        timeline.setStartPosition(2.5);
        timeline.mode = row.mode;
        timeline.hostPlaying = row.hostPlaying;
        timeline.offset = row.offset;
        EXPECT_EQ(timeline.wrapPosition(row.position, 8), row.expected) << row.name;
    }
}

// Deep into a song the place in the pass comes from a count of passes, which must give fmod's exact rest, even where
// the division rounds that count up to the next pass.
TEST(Timeline, WrapsFarIntoTheSongToTheExactRest) {
    // fmod is exact, which makes it the reference. Adding the length to a tiny negative rest can
    // round up to the length itself, which is outside the pass and becomes 0.
    const auto exactRest = [](double position, int length) {
        const double rest = std::fmod(position, length);
        const double wrapped = rest < 0 ? rest + length : rest;
        return wrapped < length ? wrapped : 0;
    };
    for (const int length : {1, 3, 7, 8, 16})
        for (const double passes : {2.0, 3.0, 1000.0, 123456789.0, 0x1p44, 0x1p47, 0x1p52}) {
            const double boundary = passes * length;
            // The boundary is an exact multiple of the length, so its neighbours are the closest
            // doubles on either side. After 2 to the 52nd passes of 7 beats they are 4 beats away,
            // with rests of 3 and 4.
            for (const double position : {boundary, std::nextafter(boundary, 0.0), std::nextafter(boundary, 1e300),
                                          boundary + 0.3, boundary - 0.3, -boundary - 0.3, boundary / 3})
                EXPECT_EQ(wrapToLength(position, length), exactRest(position, length))
                    << position << " in passes of " << length;
        }
}

TEST(EventList, StaysSortedAndKnowsWhenAnEventIsGone) {
    EventList list;
    // Events with the same start keep the order in which they were added, so this one stands
    // before the second until it moves to 5.
    EventNode first = *list.addEvent(1, 0.1f, 1);
    const EventNode second = *list.addEvent(1, 0.2f, 1), earliest = *list.addEvent(0, 0.3f, 1);
    const auto is = [](const EventNode& node) { return Field(&EventNode::id, node.id); };
    EXPECT_THAT(list.getNodes(), ElementsAre(is(earliest), is(first), is(second)));

    first.start = 5;
    EXPECT_TRUE(list.updateEvent(first));
    EXPECT_TRUE(list.removeEvent(earliest.id));
    EXPECT_THAT(list.getNodes(), ElementsAre(is(second), is(first)));

    // The load brings back the same events, but not under their old ids, so copies made before it
    // match nothing.
    ASSERT_TRUE(list.loadFromData(asBytes(savedForm(list))));
    const auto revision = list.getRevision();
    EXPECT_FALSE(list.findEvent(first.id));
    EXPECT_FALSE(list.updateEvent(first));
    EXPECT_FALSE(list.removeEvent(first.id));
    EXPECT_FALSE(list.addEvent(notANumber, 1, 1));
    EXPECT_EQ(list.getRevision(), revision);

    list.getList(EventKind::oneShots2).addEvent(0, 1, 0);
    EXPECT_NE(list.getRevision(), revision);
}

TEST(EventList, AShorterLengthRemovesAndCutsButLeavesOneShotsOpen) {
    EventList list;
    draw(list, 8, {{0, 1, 1.9f}, {3, 1, 2}, {4, 1, 1}}, {{3.5f, 1, 1}, {4, 1, 1}});
    // Events that start at 4 are on the new end and go. The stroke from 3 to 5 is cut to 0.999, a
    // thousandth short of the end, while the one-shot at 3.5 keeps its length of 1.
    list.setLength(4);
    EXPECT_THAT(list.getNodes(), ElementsAre(hasLength(1.9f), hasLength(0.999f)));
    EXPECT_THAT(list.getList(EventKind::oneShots1).getNodes(), ElementsAre(hasLength(1)));
    EXPECT_EQ(list.getList(EventKind::oneShots2).getLength(), 4);
}

TEST(EventList, HoldsAndStoresAsManyEventsAsItMayAndNoMore) {
    EventList list;
    // Starts are 1/128 beat apart, about 0.0078, so strokes of 0.005 do not touch.
    for (std::size_t i = 0; i < maxEventsPerList; ++i)
        ASSERT_TRUE(list.addEvent(static_cast<float>(i) / 128, 1, 0.005f));
    EXPECT_FALSE(list.addEvent(1, 1, 1));

    // 40 beats are five passes of the default length of 8.
    const Records records = eventsOf(list, 0, 40);
    EXPECT_EQ(records.size(), EventPlayer::maxRecords);
    EXPECT_FALSE(records.back().on) << "more passes than there is room for must not leave the brush down";

    juce::MemoryBlock form = savedForm(list);
    EXPECT_TRUE(EventList::parse(asBytes(form)));
    // The new event goes in right behind the first list's count, and that count is raised to
    // match, so that only the number of events speaks against the form.
    form.insert(formOf({0.f, 1.f, 1.f}).getData(), 12, 4);
    EXPECT_FALSE(EventList::parse(asBytes(withWord(form, 0, 1025 * 12))));
}

TEST(EventList, LoadsWhatIsSoundMendsWhatIsOutOfRangeAndRefusesTheRest) {
    const auto before = savedForm(EventList{});
    ASSERT_EQ(before, formOf({0, 0, 0, 8, 0.f, 0.f, 0, 0.f, 0.f}));
    // A list is its size in bytes, then start, velocity and length of its events. One event in
    // each list puts the counts at words 0, 4 and 8 and the tail at word 12, which is byte 48 of
    // 72. A form cut at 48 gets the default tail, while cuts at 47 and 71 go through a part and
    // are refused.
    const auto whole = formOf({12, .5f, 1.f, 2.f, 12, 1.f, .25f, 0.f, 12, 3.f, .75f, 1.f, 4, -.1f, 1.5f, 1, .05f, .3f});
    // A stroke of negative length and a one-shot that starts right on the end; loading must keep
    // both.
    const auto kept = withWord(withWord(whole, 3, -0.001f), 5, 4.f);
    const struct {
        const char* name;
        juce::MemoryBlock form;
        std::optional<juce::MemoryBlock> expected;
    } cases[] = {
        {"whole", whole, whole},
        {"what the editor leaves at the end of a pattern", kept, kept},
        {"no tail", cutTo(whole, 48),
         formOf({12, .5f, 1.f, 2.f, 12, 1.f, .25f, 0.f, 12, 3.f, .75f, 1.f, 8, 0.f, 0.f, 0, 0.f, 0.f})},
        {"velocity above 1", withWord(whole, 2, 9.f), whole},
        {"velocity below 0", withWord(whole, 6, -1.f), withWord(whole, 6, 0.f)},
        {"empty", {}, std::nullopt},
        {"third list cut short", cutTo(whole, 47), std::nullopt},
        {"tail cut short", cutTo(whole, 71), std::nullopt},
        {"negative count", withWord(whole, 4, -12), std::nullopt},
        {"count beyond the data", withWord(whole, 8, 2147483640), std::nullopt},
        {"count not of whole events", formOf({4, 0.f, 0, 0}), std::nullopt},
        {"length 0", withWord(whole, 12, 0), std::nullopt},
        {"length 17", withWord(whole, 12, 17), std::nullopt},
        {"start not a number", withWord(whole, 9, notANumber), std::nullopt},
        {"infinite randomisation", withWord(whole, 16, infinity), std::nullopt},
    };
    for (const auto& row : cases) {
        EventList list;
        // The counts -12 and 2147483640 are multiples of an event's 12 bytes, so they can be
        // refused only for their sign and their reach.
        EXPECT_EQ(list.loadFromData(asBytes(row.form)), row.expected.has_value()) << row.name;
        EXPECT_EQ(savedForm(list), row.expected.value_or(before)) << row.name;
    }
}

TEST(EventPlayer, ARangeAcrossTheEndGivesTheFirstStrokeOfTheNextPass) {
    EXPECT_THAT(eventsOf(Sequencer{}.strokeLists[0], 0, 0.1), ElementsAre(on(0)));
    // The last default stroke ends at 7.9, before this range, and the first one of the next pass
    // is reported at 8 and not at 0.
    EXPECT_THAT(eventsOf(Sequencer{}.strokeLists[0], 7.95, 8.05), ElementsAre(on(8)));
}

TEST(EventPlayer, PlacesEventsByTheirHumanisingAndTheirNeighbours) {
    constexpr auto hits = EventKind::oneShots1, strokes = EventKind::strokes;
    const struct {
        const char* name;
        EventKind kind;
        Humanising humanising;
        std::vector<EventNode> drawn;
        // Two times for a stroke, on and off, and one for a one-shot. Full shuffle of eighths
        // moves 0.5 by 0.25, but 2.53125, which is 1/32 beat off its eighth, by only half of that.
        std::vector<double> expected;
    } cases[] = {
        {"eighths", hits, {.shuffle = 1}, {{0.4f}, {0.5f}, {1.5f}, {2.53125f}}, {0.4, 0.75, 1.75, 2.65625}},
        {"sixteenths", hits, {.shuffle = 1, .shuffleMode = 1}, {{0.25f}, {0.5f}, {0.75f}}, {0.375, 0.5, 0.875}},
        {"no such shuffle", hits, {.shuffle = 1, .shuffleMode = 2}, {{0.25f}, {0.5f}}, {0.25, 0.5}},
        {"shuffle out of its beat", hits, {.shuffle = 2}, {{0.5f}}, {0.5}},
        {"never before the pattern", hits, {.delay = -0.1f}, {{0}, {1}}, {0, 0.9}},
        {"never past the next or the end", hits, {.delay = 0.1f}, {{1}, {1.05f}, {3.95f}}, {1.05, 1.15, 3.9999}},
        {"on the end, and beyond it", hits, {}, {{4}, {5}}, {3.9999}},
        {"a stroke's end is delayed again", strokes, {.delay = 0.1f}, {{0, 1, 1}}, {0.1, 1.2}},
        {"overlapping strokes", strokes, {}, {{0, 1, 3}, {2, 1, 9}}, {0, 1.9999, 2, 3.9999}},
        {"strokes at one time", strokes, {}, {{1, 1, 1}, {1, 1, 1}}, {0.999, 0.9995, 1, 2}},
        {"a stroke without length", strokes, {}, {{1, 1, -0.001f}}, {1, 1.0001}},
    };
    // With a delay of 0.1 the hit at 1 stops at 1.05, where the next one is drawn, and the hit at
    // 3.95 stops 0.0001 before the end. The delayed stroke ends at 1.2, its late start plus its
    // length plus the delay again. Of two strokes at 1, the first moves ahead to 0.999 and ends
    // before the second begins.
    for (const auto& row : cases) {
        EventList slot;
        draw(slot, 4, row.drawn, row.drawn);
        // Has to follow the drawing, which resets the humanising.
        slot.setHumanising(row.humanising);
        std::vector<double> times;
        for (const EventRecord& record : eventsOf(slot.getList(row.kind), 0, 4))
            times.push_back(record.time);
        EXPECT_THAT(times, testing::Pointwise(testing::DoubleNear(1e-6), row.expected)) << row.name;
    }
}

TEST(EventPlayer, RandomisesEachPassAnewOverTheWholeRange) {
    EventList slot;
    draw(slot, 1, {}, {{0.5f, 0.8f, 0}});
    slot.setHumanising({.timeRandom = 0.1f, .velocityRandom = 0.5f});
    // One hit in each of 2000 passes, enough for the extremes to come close to their limits of 0.4
    // and 0.6 in time and 0.3 in velocity.
    Records records = eventsOf(slot.getList(EventKind::oneShots1), 0, 2000);
    for (EventRecord& record : records)
        record.time = std::fmod(record.time, 1);

    const auto times = std::ranges::minmax(records, {}, &EventRecord::time);
    EXPECT_NEAR(times.min.time, 0.4, 0.005);
    EXPECT_NEAR(times.max.time, 0.6, 0.005);
    const auto velocities = std::ranges::minmax(records, {}, &EventRecord::velocity);
    EXPECT_NEAR(velocities.min.velocity, 0.3, 0.02);
    // 0.8 + 0.5 would be 1.3, so the highest draws are cut to exactly 1 and need no tolerance.
    EXPECT_EQ(velocities.max.velocity, 1);
}

} // namespace
} // namespace vispel::test
