/*
 * Edits the envelope of the first slot with simulated clicks and drags, then compares the
 * resulting points with literal lists. Positions are given as a beat and a level, where level 0 is
 * the top of the plot, and drags as a distance in the same units. The last test leaves the plot
 * and follows the choice of an external controller through the page, the engine and incoming MIDI.
 */
#include "tests/editor/sequencer/OpenPage.h"

namespace vispel::test {
namespace {

class EnvelopeEditing : public OpenPage {
protected:
    /// {x, y, cx, cy} each.
    void expectPoints(const std::vector<std::array<float, 4>>& expected) {
        const auto points = envelope().getPoints();
        // Stops the helper before the loop can index past the shorter list.
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_THAT((std::array{points[i].x, points[i].y, points[i].cx, points[i].cy}),
                        testing::Pointwise(testing::FloatNear(1e-4f), expected[i]))
                << "point " << i;
    }

    [[nodiscard]] juce::String controllerText() { return find<QSListButton>("controllerButton").getText(); }

    // The envelope a slot opens with: 8 beats long, level 0.5 at both ends, and a bend of 0.5,
    // 0.5.
    static constexpr std::array<float, 4> start{0, 0.5f, 0.5f, 0.5f}, end{8, 0.5f, 0.5f, 0.5f};
    static constexpr auto view = "envelopeView";
};

TEST_F(EnvelopeEditing, APointIsAddedInsideThePlotAndDraggedPastItsNeighbours) {
    chooseTool(EditMode::add);
    toggle(ToolSwitch::snap);
    // The click lies just above the plot, so its level is held at 0, and beat 3.1 snaps to 3.
    mouseAt(view, 3.1f, -0.04f).click();
    // Adds a point at beat 1 and carries it on in the same gesture, to 5 at level 0.3. It passes
    // the point at 3, so the list must be put in order again.
    drag(view, {1.1f, 0.2f}, {4, 0.1f});
    expectPoints({start, {3, 0, 0.5f, 0.5f}, {5, 0.3f, 0.5f, 0.5f}, end});

    // Neither at the end point nor at a point of its own does a click add another.
    mouseAt(view, 7.9f, 0.9f).click();
    // Picks up the point at 5. The drag would take it to beat 14 and level 2.3, but it stops at
    // 7.998, just short of the end point, and at level 1.
    drag(view, {5.1f, 0.3f}, {9, 2});
    expectPoints({start, {3, 0, 0.5f, 0.5f}, {7.998f, 1, 0.5f, 0.5f}, end});
}

TEST_F(EnvelopeEditing, AHillDrawnByHandKeepsItsBendsThroughEveryMove) {
    // The start point, and with it the end point, taken to the top of the plot, which is level 0.
    drag(view, {0, 0.5f}, {0, -0.5f});
    chooseTool(EditMode::add);
    mouseAt(view, 4, 1).click();
    const std::vector<std::array<float, 4>> hill{{0, 0, 0.5f, 0.5f}, {4, 1, 0.5f, 0.5f}, {8, 0, 0.5f, 0.5f}};
    expectPoints(hill);
    EXPECT_FLOAT_EQ(envelope().getValueAt(2), 0.5f);
    EXPECT_FLOAT_EQ(envelope().getValueAt(6), 0.5f);

    // Down to level 0 and back up again.
    chooseTool(EditMode::drag);
    drag(view, {4, 1}, {1, -1});
    // With the three points at level 0 both segments are flat, so a bend can't be worked out again
    // from the curve. It has to be kept with the point for the hill to come back.
    expectPoints({{0, 0, 0.5f, 0.5f}, {5, 0, 0.5f, 0.5f}, {8, 0, 0.5f, 0.5f}});
    drag(view, {5, 0}, {-1, 1});
    expectPoints(hill);
    EXPECT_FLOAT_EQ(envelope().getValueAt(2), 0.5f);
}

TEST_F(EnvelopeEditing, ADragBeyondTheReachOfAPointBendsTheSegment) {
    envelope().addPoint(4, 0.5f, 0.5f, 0.5f);
    const float pixel = 1 / find<PatternView>(view).getPlot().pixelsPerBeat();

    // 14 px is still within reach of the point, so the point itself moves to 0.75. From 16 px the
    // next drag bends the segment after it instead.
    drag(view, {4 + 14 * pixel, 0.5f}, {0, 0.25f});
    drag(view, {4 + 16 * pixel, 0.75f}, {0.25f, -0.25f});
    // Only one pixel aside but far above the point, so this bends the segment before it, and the
    // bend stops at 1. The next drag starts left of beat 0 and must not move the start point.
    drag(view, {4 - pixel, 0.1f}, {-2, 2});
    drag(view, {-4 * pixel, 0.1f}, {1, 1});
    expectPoints({{0, 0.5f, 1, 1}, {4, 0.75f, 0.25f, 0.25f}, end});
}

TEST_F(EnvelopeEditing, TheStartAndEndPointsShareTheirValueAndCannotBeRemoved) {
    envelope().addPoint(4, 0, 0.5f, 0.5f);
    // The end point stays at beat 8 although the drag pulls it left, and the new value of 0.75
    // goes to the start point too.
    drag(view, {8, 0.5f}, {-1, 0.25f});
    chooseTool(EditMode::remove);
    for (const auto& [beat, value] : {std::pair{0.0f, 0.75f}, std::pair{8.0f, 0.75f}, std::pair{4.0f, 0.0f}})
        mouseAt(view, beat, value).click();
    expectPoints({{0, 0.75f, 0.5f, 0.5f}, {8, 0.75f, 0.5f, 0.5f}});
}

TEST_F(EnvelopeEditing, RemoveReachesOnlyAPointNearThePointer) {
    const struct {
        const char* name;
        juce::Point<float> pixels;
        bool removes;
    } cases[] = {
        {"on it", {}, true},
        {"14 px to the left and below", {-14, 14}, true},
        {"16 px to the left", {-16, 0}, false},
        {"16 px above", {0, -16}, false},
        {"40 px to the right", {40, 0}, false},
    };
    chooseTool(EditMode::remove);
    for (const auto& row : cases) {
        const auto point = *envelope().addPoint(4, 0.5f, 0.5f, 0.5f);
        auto& target = find<PatternView>(view);
        Mouse(target).at(target.getPlot().positionOf(4, 0.5f) + row.pixels).click();
        EXPECT_EQ(!envelope().findPoint(point.id), row.removes) << row.name;
        // Clears the point for the next row where the click has left it. In the other rows the id
        // is already gone, and the call has to accept that.
        envelope().removePoint(point.id);
    }
}

TEST_F(EnvelopeEditing, AFullEnvelopeRefusesTheAddition) {
    // Adds points until one is refused, which leaves the envelope full without naming its capacity
    // here.
    while (envelope().addPoint(1, 0.5f, 0.5f, 0.5f)) {
    }
    const auto before = dataOfSlot(0);
    chooseTool(EditMode::add);
    drag(view, {3, 0.2f}, {1, 0.1f});
    EXPECT_EQ(dataOfSlot(0), before);
}

TEST_F(EnvelopeEditing, AnExternalControllerIsChosenOrLearned) {
    auto& chooser = findChild<ControllerChooser>(*page);
    auto& learnSwitch = find<QSSwitchButton>("learnSwitch");
    EXPECT_FALSE(chooser.isVisible());

    choose("envelopeSyncButton", "External");
    tick();
    EXPECT_EQ(controllerText(), "Mod Wheel");
    drag(view, {1, 0.5f}, {0, 0.2f});
    expectPoints({start, end});

    click(learnSwitch);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), 0);
    playBlock(midi);
    tick();
    EXPECT_EQ(controllerText(), "CC #7");
    EXPECT_FALSE(learnSwitch.getState());

    click(learnSwitch);
    choose("controllerButton", "Gen Purp 4");
    playBlock(midi);
    tick();
    // Learn was armed again before the row was chosen. Had it stayed armed, the block with
    // controller 7 would have replaced 19.
    EXPECT_EQ(engine.modController, 19) << "Choosing a row ends the learn";
    EXPECT_EQ(controllerText(), "Gen Purp 4");

    click("controllerButton");
    // The mode changes behind the page's back while the controller list is open. The next tick has
    // to hide the chooser and close its list as well.
    envelope().mode = WrapMode::direct;
    tick();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_THAT(findChildren<QSList>(window), testing::IsEmpty());
}

} // namespace
} // namespace vispel::test
