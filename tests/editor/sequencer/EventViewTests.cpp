/*
 * Checks how clicks and drags in the stroke view and the two one-shot views change the events of
 * the first slot. Most tests fill a list with known events, perform one gesture and compare the
 * whole list, so damage to a neighbour shows too. Velocity is the height of a bar: a pointer at
 * depth 0.25 from the top stands for 0.75. Strokes may not overlap and keep a gap of 0.001 beats,
 * while one-shots may be moved past each other.
 */
#include "tests/editor/sequencer/OpenPage.h"

namespace vispel::test {
namespace {

/// {start, velocity, length} each.
using Events = std::vector<std::array<float, 3>>;

class EventViews : public OpenPage {
protected:
    void setEvents(const Events& wanted, EventKind kind = EventKind::strokes) {
        // Empties the list by id first, so that the rows of a table don't see each other's events.
        for (const EventNode& node : events(kind).getNodes())
            events(kind).removeEvent(node.id);
        for (const auto& event : wanted)
            events(kind).addEvent(event[0], event[1], event[2]);
    }

    void expectEvents(const Events& expected, EventKind kind = EventKind::strokes) {
        const auto nodes = events(kind).getNodes();
        ASSERT_EQ(nodes.size(), expected.size());
        // Compares by position, so the expected events must be given in the order of their starts.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            EXPECT_THAT((std::array{nodes[i].start, nodes[i].velocity, nodes[i].length}),
                        testing::Pointwise(testing::FloatNear(1e-4f), expected[i]))
                << "event " << i;
    }
};

TEST_F(EventViews, SnapToTheGridButNeverToTheEndOfThePattern) {
    const struct {
        const char* grid;
        float beat, inEventViews, inEnvelopeView;
    } cases[] = {
        {"1/4", 1.3f, 1.3f, 1},
        {"1/16", 1.13f, 1.25f, 1.25f},
        {"1/8 Triplets (1/12)", 2.3f, 7 / 3.0f, 7 / 3.0f},
        {"1/32", 7.99f, 7.998f, 7.998f},
        {"1/8", -0.2f, 0, 0.002f},
    };
    toggle(ToolSwitch::snap);
    for (const auto& row : cases) {
        choose("gridButton", row.grid);
        for (const char* view : {"strokeView", "oneShotView1", "oneShotView2"})
            EXPECT_FLOAT_EQ(find<PatternView>(view).snapTime(row.beat), row.inEventViews) << row.grid << view;
        EXPECT_FLOAT_EQ(find<PatternView>("envelopeView").snapTime(row.beat), row.inEnvelopeView) << row.grid;
    }
}

TEST_F(EventViews, ANewStrokeFillsTheRoomUpToTheNext) {
    const struct {
        const char* name;
        Events before;
        float beat;
        Events after;
    } cases[] = {
        {"into an empty list", {}, 1.1f, {{1, 0.75f, 6.999f}}},
        {"inside a stroke, which is cut",
         {{0, 1, 3}, {4, 1, 1}},
         2.1f,
         {{0, 1, 1.999f}, {2, 0.75f, 1.999f}, {4, 1, 1}}},
        {"after a stroke, which is left alone", {{0, 1, 1}}, 2.1f, {{0, 1, 1}, {2, 0.75f, 5.999f}}},
        {"snapped back into a stroke", {{0, 1, 2.1f}}, 2.2f, {{0, 1, 1.999f}, {2, 0.75f, 5.999f}}},
        {"snapped to before the clicked stroke", {{2.1f, 1, 1}}, 2.2f, {{2, 0.75f, 0.099f}, {2.1f, 1, 1}}},
        {"at the right edge", {{6, 1, 1.999f}}, 7.95f, {{6, 1, 1.997f}, {7.998f, 0.75f, 0.001f}}},
        {"not beside a start", {{2.04f, 1, 1}}, 2.1f, {{2.04f, 1, 1}}},
        {"not on a start behind the nearest", {{2, 1, 0.1f}, {2.2f, 1, 1}}, 2.2f, {{2, 1, 0.1f}, {2.2f, 1, 1}}},
    };
    chooseTool(EditMode::add);
    toggle(ToolSwitch::snap);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        setEvents(row.before);
        mouseAt("strokeView", row.beat, 0.25f).click();
        expectEvents(row.after);
    }
}

// The edge nearer to the pointer moves and the other one stays. Dragging the start of {3, 2} by
// -0.5 gives start 2.5 and length 2.5, so the end is still at 5. Towards a neighbour the edge
// stops with a gap of 0.001, at 1.001 or 5.999, and towards the other edge it leaves a length of
// 0.001.
TEST_F(EventViews, AStrokeIsDraggedByItsNearerEdgeAndStopsAtItsNeighbours) {
    const struct {
        const char* name;
        float from;
        juce::Point<float> by;
        std::array<float, 3> expected;
    } cases[] = {
        {"start and velocity", 3.1f, {-0.5f, -0.25f}, {2.5f, 0.75f, 2.5f}},
        {"start into the stroke before", 3.1f, {-3, -2}, {1.001f, 1, 3.999f}},
        {"start past its own end", 3.1f, {4, 2}, {4.999f, 0, 0.001f}},
        {"end", 4.9f, {0.5f, 0}, {3, 0.5f, 2.5f}},
        {"end into the next stroke", 4.9f, {5, 0}, {3, 0.5f, 2.999f}},
        {"end past its own start", 4.9f, {-4, 0}, {3, 0.5f, 0.001f}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        setEvents({{0, 1, 1}, {3, 0.5f, 2}, {6, 1, 1}});
        drag("strokeView", {row.from, 0.9f}, row.by);
        expectEvents({{0, 1, 1}, row.expected, {6, 1, 1}});
    }
}

// The first stroke ends exactly where the second starts, which is closer than a drag allows.
// Picking it up shortens it by 0.001 and must not drop it.
TEST_F(EventViews, AStrokeThatTouchesTheNextSurvivesBeingPickedUp) {
    setEvents({{0, 0.5f, 2}, {2, 1, 1}});
    drag("strokeView", {0.1f, 0.5f}, {0, -0.25f});
    expectEvents({{0, 0.75f, 1.999f}, {2, 1, 1}});
}

// Fine divides the movement by ten: 1.2 beats become 0.12 and 0.2 of velocity becomes 0.02. With
// snap on as well only the velocity is slowed, and the start goes to 3.2 and from there to the
// line at 3.
TEST_F(EventViews, TheToolBarScalesAndRestrictsADrag) {
    const struct {
        const char* name;
        std::vector<ToolSwitch> toggled;
        float start, velocity;
    } cases[] = {
        {"as it opens", {}, 3.2f, 0.7f},
        {"fine", {ToolSwitch::fine}, 2.12f, 0.52f},
        {"fine leaves a snapped drag its speed", {ToolSwitch::fine, ToolSwitch::snap}, 3, 0.52f},
        {"no horizontal dragging", {ToolSwitch::horizontal}, 2, 0.7f},
        {"no vertical dragging", {ToolSwitch::vertical}, 3.2f, 0.5f},
    };
    chooseView(ViewMode::firstOneShots);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        setEvents({{2, 0.5f, 1}}, EventKind::oneShots1);
        // Back to the defaults, so that the switches listed in a row are toggled from a known
        // state.
        tools().setSettings({});
        for (const ToolSwitch which : row.toggled)
            toggle(which);
        drag("oneShotView1", {2.1f, 0.6f}, {1.2f, -0.2f});
        expectEvents({{row.start, row.velocity, 1}}, EventKind::oneShots1);
    }
}

TEST_F(EventViews, AOneShotIsAddedClosedMovedPastOthersAndOpenedInTheStrip) {
    setEvents({{3, 1, 0}}, EventKind::oneShots2);
    chooseView(ViewMode::secondOneShots);
    chooseTool(EditMode::add);

    // Adds a hit at beat 1 with velocity 0.75 and carries it past the one at 3 in the same
    // gesture. It stays closed, which means a length of 0.
    drag("oneShotView2", {1, 0.25f}, {4, 0.25f});
    expectEvents({{3, 1, 0}, {5, 0.5f, 0}}, EventKind::oneShots2);
    mouseAt("oneShotView2", 3.04f, 0.5f).click();
    expectEvents({{3, 1, 0}, {5, 0.5f, 0}}, EventKind::oneShots2);

    // Depth 1.05 lies in the strip below the plot. A drag there lengthens the nearest hit by the
    // distance moved, and a plain click closes it again.
    drag("oneShotView2", {4.5f, 1.05f}, {1, 0});
    expectEvents({{3, 1, 0}, {5, 0.5f, 1}}, EventKind::oneShots2);
    mouseAt("oneShotView2", 7, 1.05f).click();
    expectEvents({{3, 1, 0}, {5, 0.5f, 0}}, EventKind::oneShots2);
    expectEvents({}, EventKind::oneShots1);
}

TEST_F(EventViews, AddingBesideAStartDragsTheNearestEdgeHoweverFarThePointerIsFromIt) {
    // The pointer is near the top of the plot, far above the low bars.
    chooseTool(EditMode::add);
    setEvents({{2, 0.25f, 1}});
    drag("strokeView", {2.02f, 0.1f}, {0.5f, -0.1f});
    // The start moves by 0.5 and the end stays at 3, so the length is halved. The velocity rises
    // from its own 0.25, without jumping to the pointer.
    expectEvents({{2.5f, 0.35f, 0.5f}});

    chooseView(ViewMode::firstOneShots);
    setEvents({{3, 0.25f, 0}}, EventKind::oneShots1);
    drag("oneShotView1", {3.04f, 0.1f}, {1, -0.1f});
    expectEvents({{4, 0.35f, 0}}, EventKind::oneShots1);
}

// The reach is between 14 and 16 px around the bar. A stroke can be reached along its whole
// length, whereas a hit of length 0 offers only the place where it starts.
TEST_F(EventViews, RemoveAndDragReachOnlyWhatLiesNearThePointer) {
    const struct {
        const char* name;
        float beat, depth;
        juce::Point<float> pixels;
        bool reachesStroke, reachesHit;
    } cases[] = {
        {"on its top", 2, 0.5f, {}, true, true},
        {"14 px before it", 2, 0.8f, {-14, 0}, true, true},
        {"16 px before it", 2, 0.8f, {-16, 0}, false, false},
        {"14 px above it", 2, 0.5f, {0, -14}, true, true},
        {"16 px above it", 2, 0.5f, {0, -16}, false, false},
        {"along the stroke, far from the hit", 2.5f, 0.8f, {}, true, false},
        {"14 px after the stroke", 3, 0.8f, {14, 0}, true, false},
        {"at the other end of the pattern", 7, 0.5f, {}, false, false},
    };
    for (const auto& [view, kind] :
         {std::pair{"strokeView", EventKind::strokes}, std::pair{"oneShotView1", EventKind::oneShots1}}) {
        chooseView(kind == EventKind::strokes ? ViewMode::strokes : ViewMode::firstOneShots);
        const bool strokes = kind == EventKind::strokes;
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(view) + ", " + row.name);
            const bool reaches = strokes ? row.reachesStroke : row.reachesHit;
            const Events before{{2, 0.5f, strokes ? 1.0f : 0.0f}};
            const auto& target = find<PatternView>(view);
            const auto position = target.getPlot().positionOf(row.beat, row.depth) + row.pixels;

            chooseTool(EditMode::remove);
            setEvents(before, kind);
            Mouse(find(view)).at(position).click();
            expectEvents(reaches ? Events{} : before, kind);

            chooseTool(EditMode::drag);
            setEvents(before, kind);
            // Moves up by a quarter of the plot, which adds 0.25 to the velocity. The row beyond
            // the end of the stroke expects this too, so either edge changes the velocity.
            Mouse(find(view)).at(position).press().dragBy(0, -target.getPlot().area.getHeight() / 4).release();
            expectEvents({{2, reaches ? 0.75f : 0.5f, before[0][2]}}, kind);
        }
        chooseTool(EditMode::remove);
        setEvents({}, kind);
        // Removing from an empty list must do nothing.
        mouseAt(view, 2, 0.5f).click();
        expectEvents({}, kind);
    }
}

TEST_F(EventViews, AFullListRefusesTheAdditionAndLosesNothing) {
    chooseTool(EditMode::add);
    for (const EventKind kind : {EventKind::strokes, EventKind::oneShots1})
        while (events(kind).addEvent(0, 0.5f, 1.9f)) {
        }
    const auto before = dataOfSlot(0);
    drag("strokeView", {1, 0.2f}, {0.5f, 0.1f});
    drag("oneShotView1", {1, 0.2f}, {0.5f, 0.1f});
    EXPECT_EQ(dataOfSlot(0), before);
}

TEST_F(EventViews, IgnoreTheMouseWhileTheKeysPlayTheBrush) {
    // Set once through the strokes, the mode has to close the one-shot view to the mouse as well.
    events().mode = WrapMode::midi;
    const auto before = dataOfSlot(0);
    chooseTool(EditMode::add);
    drag("strokeView", {1, 0.2f}, {0.5f, 0.1f});
    drag("oneShotView1", {1, 0.2f}, {0.5f, 0.1f});
    EXPECT_EQ(dataOfSlot(0), before);
}

} // namespace
} // namespace vispel::test
