/*
 * Plays one long session through the editor window and judges it by ear and by eye. Mouse and key
 * gestures change the processor, the player renders takes from it, and their levels are compared
 * at chosen beats. The steps build on each other: the slot must be silent before anything is
 * drawn, and the later checks look for what the earlier steps left. At the end the work is looked
 * for in a reopened window and in a second processor that is given the same data folder.
 */
#include "host/Player.h"
#include "tests/editor/OpenWindow.h"
#include "tests/support/Audio.h"
#include "tests/support/MessageLoop.h"

namespace vispel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// The stroke runs from beat 0.5 to 2 and the hit falls on 3, so each is heard alone; the dip at
// 1.5 lies inside the stroke.
constexpr int patternBeats = 4, learnedController = 74;
constexpr float strokeStart = 0.5f, dipBeat = 1.5f, strokeEnd = 2, hitBeat = 3;
constexpr float silenceDb = -70, audibleDb = -50;

/// A musician's first hour with the product as it is installed. Whatever changes the instrument is done with the mouse.
class Journey : public OpenWindow {
protected:
    Journey() : OpenWindow(Installed::everything) {}
    // Members are destroyed before the base class, so without the reset the window would outlive
    // the processor it shows.
    ~Journey() override { window.reset(); } // It may belong to the second instance.

    // These are switches for "off", so only those not yet on are clicked; a click on the others
    // would bring the effect back. Tails would otherwise fill the gaps that must be silent.
    void switchOffRoomAndReverb() {
        showTab(globalTab);
        for (QSSwitchButton* offSwitch : findChildren<QSSwitchButton>(inWindow<GlobalTab>()))
            if (!offSwitch->getState())
                click(*offSwitch);
        showTab(sequencerTab);
    }

    /// Leaves a short, straight pattern with no events, under an envelope that is fully open.
    void clearSlot() {
        for (VispelSlider* slider : findChildren<VispelSlider>(*window))
            mouseOver(*slider).doubleClick();

        chooseTool(EditMode::remove);
        for (const auto& [mode, view] : eventViews) {
            chooseView(mode);
            // The eraser takes only what it is on: the foot of each bar in turn.
            const EventList& list = sequencer.strokeLists[0].getList(static_cast<EventKind>(mode));
            // The front is read anew each round because the click removes it. The limit of 64 ends
            // the loop if a click removes nothing.
            for (int i = 0; i < 64 && !list.getNodes().empty(); ++i)
                mouseAt(view, list.getNodes().front().start, 0.99f).click();
        }
        for (const EnvelopePoint& point : sequencer.envelopes[0].getPoints())
            mouseAt("envelopeView", point.x, point.y).click();
        // A stepper moves by a difference: one that shows 16 is stepped by -12 to reach 4.
        for (const char* id : {"envelopeLengthStepper", "eventsLengthStepper"})
            step(id, patternBeats - find<Stepper>(id).getText().getIntValue());

        chooseTool(EditMode::drag);
        drag("envelopeView", {0, sequencer.envelopes[0].getPoints().front().y}, {0, -1});
    }

    /// A little off the grid, as a hand would, so that the magnet has something to do.
    void drawStrokeAndHit() {
        // This is a toggle, so a second call would switch the magnet off again.
        toggle(ToolSwitch::snap);
        chooseTool(EditMode::add);
        chooseView(ViewMode::firstOneShots);
        // The click lands on beat 2.9 and the magnet pulls it to 3.
        mouseAt("oneShotView1", hitBeat - 0.1f, 0.1f).click();
        chooseView(ViewMode::strokes);
        mouseAt("strokeView", strokeStart + 0.1f, 0.1f).click();
        chooseTool(EditMode::drag);
        // Takes the stroke's end at beat 4 and moves it by -1.9 to 2.1, from where it snaps to 2.
        drag("strokeView", {patternBeats, 0.5f}, {strokeEnd - patternBeats + 0.1f, 0});
    }

    void drawDip() {
        chooseTool(EditMode::add);
        // One gesture adds the point and pulls it down: pressed at 1.6, it snaps to 1.5.
        mouseAt("envelopeView", dipBeat + 0.1f, 0.5f).press().dragBy(0, 500).release();
    }

    /// Presses play, records the pattern once, presses stop and lets everything die away.
    [[nodiscard]] Audio record(const juce::MidiBuffer& midi = {}) {
        click(inWindow<QSSwitchButton>());
        Audio take = player.play(samplesIn(patternBeats), midi);
        tick();
        click(inWindow<QSSwitchButton>());
        // These 8 beats are thrown away, so that the next take does not begin with the tail of
        // this one.
        player.play(samplesIn(2 * patternBeats));
        tick();
        return take;
    }

    [[nodiscard]] int samplesIn(double beats) const { return juce::roundToInt(beats * player.samplesPerBeat()); }

    /// Over a tenth of a beat.
    [[nodiscard]] float levelDbFrom(float beat, const Audio& take) const {
        // The floor of -200 dB keeps digital silence a finite number, well below the limit for
        // silence.
        return juce::Decibels::gainToDecibels(take.getRMSLevel(0, samplesIn(beat), samplesIn(0.1)), -200.0f);
    }

    /// The sequencer switches with its next block, and the page follows with its next tick.
    void goToSlot(int slot) {
        const auto& page = findChild<InstrumentView>(*window);
        step("slotStepper", slot - page.getSelectedSlot());
        playBlock();
        ASSERT_TRUE(runMessageLoopUntil([&] { return page.getSelectedSlot() == slot; }));
    }

    // Both copies are made before either paste, so the envelope and the events must be held side
    // by side.
    void copyToSlot(int slot) {
        click("envelopeCopyButton");
        click("eventsCopyButton");
        goToSlot(slot);
        click("envelopePasteButton");
        click("eventsPasteButton");
    }

    void savePresetAs(const juce::String& name) {
        click(inWindow<PMRevealButton>());
        click(findChildWhere<PMSimpleButton>(*window, [](auto& button) { return button.getName() == "Save as"; }));
        auto& field = findChild<juce::TextEditor>(*window);
        for (const juce::juce_wchar character : name)
            field.keyPressed({static_cast<int>(character), {}, character});
        field.keyPressed(juce::KeyPress{juce::KeyPress::returnKey});
        ASSERT_TRUE(runMessageLoopUntil([&] { return findChildren<PMSaveAs>(*window).empty(); }));
    }

    // Expects the sequencer tab in front and leaves the global tab there.
    void expectWindowShowsTheWork() {
        EXPECT_EQ(inWindow<QSListButton>().getText(), "Djembe");
        EXPECT_EQ(inWindow<PMRevealButton>().getCurrentPreset().name, "My Groove");
        EXPECT_EQ(find<Stepper>("eventsLengthStepper").getText(), "4");
        EXPECT_EQ(find<QSListButton>("envelopeSyncButton").getText(), "External");
        EXPECT_EQ(find<QSListButton>("controllerButton").getText(), "CC #74");
        showTab(globalTab);
        EXPECT_EQ(controlFor(parameter::oneShot1Gain).getValue(), 0);
    }

    // The positions are compared exactly, which works because snapped values such as 0.5 and 1.5
    // have exact floats. The middle one of the three envelope points is the dip.
    static void expectSlotHoldsTheDrawing(Sequencer& patterns, std::size_t slot) {
        const auto strokes = patterns.strokeLists[slot].getNodes();
        const auto hits = patterns.strokeLists[slot].getList(EventKind::oneShots1).getNodes();
        const auto points = patterns.envelopes[slot].getPoints();
        ASSERT_THAT(strokes, SizeIs(1));
        ASSERT_THAT(hits, SizeIs(1));
        ASSERT_THAT(points, SizeIs(3));
        EXPECT_THAT(patterns.strokeLists[slot].getList(EventKind::oneShots2).getNodes(), IsEmpty());
        EXPECT_EQ(strokes[0].start, strokeStart);
        EXPECT_EQ(strokes[0].end(), strokeEnd);
        EXPECT_EQ(hits[0].start, hitBeat);
        EXPECT_EQ(points[1].x, dipBeat);
    }

    // The mode is also cast to an EventKind when a slot is cleared, so the two enums must agree on
    // these values.
    static constexpr std::array eventViews{std::pair{ViewMode::strokes, "strokeView"},
                                           std::pair{ViewMode::firstOneShots, "oneShotView1"},
                                           std::pair{ViewMode::secondOneShots, "oneShotView2"}};

    // Stays with the first processor even when the window shows the second, as does the player.
    Sequencer& sequencer = processor.engine.sequencer;
    host::Player player{processor};
    std::optional<RivlonAudioProcessor> secondInstance;
};

TEST_F(Journey, AGrooveIsDrawnHeardMixedCopiedSavedAndFoundAgain) {
    EXPECT_EQ(inWindow<PMRevealButton>().getCurrentPreset().name, "Cardboard Pipe Menu");
    choose(inWindow<QSListButton>(), "Djembe");
    switchOffRoomAndReverb();
    clearSlot();
    ASSERT_EQ(peakOf(record()), 0);

    drawStrokeAndHit();
    const Audio drawn = record();
    // Measures beats 0.39 to 0.49, which ends just before the stroke.
    EXPECT_LT(levelDbFrom(strokeStart - 0.11f, drawn), silenceDb);
    EXPECT_GT(levelDbFrom(strokeStart, drawn), audibleDb);
    EXPECT_GT(levelDbFrom(dipBeat, drawn), audibleDb);
    EXPECT_LT(levelDbFrom(hitBeat - 0.11f, drawn), silenceDb);
    EXPECT_GT(levelDbFrom(hitBeat, drawn), audibleDb);

    drawDip();
    const Audio dipped = record();
    // The tenth of a beat is centred on the dip, from 1.45 to 1.55; 12 dB less is about a quarter
    // of the amplitude.
    EXPECT_LT(levelDbFrom(dipBeat - 0.05f, dipped), levelDbFrom(dipBeat - 0.05f, drawn) - 12);

    showTab(globalTab);
    mouseOver(controlFor(parameter::oneShot1Gain)).press().dragBy(0, 200).release();
    const Audio mixed = record();
    EXPECT_GT(levelDbFrom(strokeStart, mixed), audibleDb);
    EXPECT_LT(levelDbFrom(hitBeat, mixed), silenceDb);

    showTab(sequencerTab);
    choose("envelopeSyncButton", "External");
    ASSERT_TRUE(runMessageLoopUntil([&] { return findChild<ControllerChooser>(*window).isVisible(); }));
    click("learnSwitch");
    // The controller is at 0 until beat 1.25 and at 127 after it. The stroke must therefore be
    // quiet at 1.1 and loud at 1.5, just where the drawn dip would have silenced it.
    const Audio played =
        record(midiOf({control(0, learnedController, 0), control(samplesIn(1.25), learnedController, 127)}));
    EXPECT_GT(levelDbFrom(dipBeat, played), levelDbFrom(1.1f, played) + 12);

    copyToSlot(1);
    savePresetAs("My Groove");
    // Each parameter gesture begun by the mouse must have been ended too.
    EXPECT_EQ(openGestures, 0);

    // A new window on the same processor must come back with the second slot and the magnet still
    // on.
    open();
    EXPECT_EQ(find<Stepper>("slotStepper").getText(), "C#");
    EXPECT_TRUE(tools().isSnapToGrid());
    goToSlot(0);
    expectWindowShowsTheWork();

    // In another project, nothing but the preset's file is left of all this.
    RivlonAudioProcessor& nextDay = secondInstance.emplace(dataFolder.get());
    open(nextDay);
    click(inWindow<PMRevealButton>());
    clickRow("User Presets");
    clickRow("My Groove");
    nextDay.dispatchPendingMessages();
    expectWindowShowsTheWork();
    expectSlotHoldsTheDrawing(nextDay.engine.sequencer, 0);
    expectSlotHoldsTheDrawing(nextDay.engine.sequencer, 1);
}

} // namespace
} // namespace vispel::test
