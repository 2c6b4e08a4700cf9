/*
 * Checks the window as a whole: its header layout, what it shows after being reopened or after a
 * state load, its popups, tooltips and repaints, and how parameter values read as text. Many tests
 * change the processor, replace the window with open() and look again, which proves that the state
 * lives in the processor and not in the window. Audio blocks, ticks and messages are stepped by
 * hand, and their order matters, because the window learns of some changes only on a tick or a
 * dispatch.
 */
#include "editor/shared/ParameterText.h"
#include "tests/editor/OpenWindow.h"

namespace vispel {
namespace {

using namespace test;

struct Window : OpenWindow {
    // Stores the processor's present state, so select the instrument first. A failed ASSERT leaves
    // only this helper; the test itself goes on.
    void savePreset(const juce::String& name) {
        juce::MemoryBlock data;
        processor.writeState(data, true);
        FileLibrary& library = processor.presetLibrary;
        ASSERT_TRUE(library.saveItem(data, name, library.firstUserCategory()));
    }

    bool hasPopup() { return !findChildren<QSPopupView>(*window).empty(); }
    bool showsGlobalPage() { return !findChildren<GlobalTab>(*window).empty(); }
};

TEST_F(Window, HeaderIsCompactUpTo400AndNeverSmallerThanItsLayout) {
    EXPECT_EQ(window->getLocalBounds(), Area(1024, 540));
    // The header is 48 pixels high up to a window height of 400 and 64 above that, so the page
    // gets 400 - 48 = 352 or 401 - 64 = 337. The first row asks for 800 by 300 but gets the
    // smallest window, 1024 wide and 48 + 287 = 335 high. The preset bar keeps its distance from
    // the right edge: 276 more pixels of width move it from 806 to 1082.
    const struct {
        int width, height;
        int buttonY, pianoY, playY, meterY, tabsY, barX;
        Area page;
    } cases[] = {{800, 300, 7, -6, 8, 2, 8, 806, {0, 48, 1024, 287}},
                 {1024, 400, 7, -6, 8, 2, 8, 806, {0, 48, 1024, 352}},
                 {1300, 401, 15, 0, 16, 10, 24, 1082, {0, 64, 1300, 337}}};
    for (const auto& row : cases) {
        window->setSize(row.width, row.height);
        EXPECT_EQ(inWindow<QSListButton>().getBounds(), Area(133, row.buttonY, 138, 34));
        EXPECT_EQ(inWindow<PianoView>().getBounds(), Area(305, row.pianoY, 170, 64));
        EXPECT_EQ(inWindow<QSSwitchButton>().getBounds(), Area(508, row.playY, 32, 32));
        EXPECT_EQ(inWindow<VUMeter>().getBounds(), Area(569, row.meterY, 20, 44));
        EXPECT_EQ(inWindow<QSTabButtons>().getBounds(), Area(600, row.tabsY, 190, 40));
        EXPECT_EQ(inWindow<PMRevealButton>().getBounds(), Area(row.barX, row.buttonY, 208, 34));
        EXPECT_EQ(inWindow<QSTab>().getBounds(), row.page);
    }
}

TEST_F(Window, TheCompactHeaderLeavesTheTopOfTheEnvelopeWithinReach) {
    window->setSize(1024, 400);
    // The compact piano reaches from y = -6 to 58, ten pixels below the 48-pixel header. At y = 56
    // the click falls inside the piano's bounds and must still pass through to the envelope, where
    // it adds a point.
    const juce::Point underTheKeys{400, 56};
    ASSERT_TRUE(inWindow<PianoView>().getBounds().contains(underTheKeys));
    chooseTool(EditMode::add);
    Mouse::over(*window, underTheKeys).click();
    EXPECT_THAT(processor.engine.sequencer.envelopes[0].getPoints(), testing::SizeIs(3));
}

TEST_F(Window, ChosenInstrumentAndPageOutliveIt) {
    choose(inWindow<QSListButton>(), "Pandeiro");
    EXPECT_EQ(processor.engine.getCurrentInstrument(), 13);
    EXPECT_FALSE(hasPopup());
    showTab(globalTab);

    // Choice and tab were made in the old window, so the new one can only have them from the
    // processor.
    open();
    EXPECT_EQ(inWindow<QSListButton>().getText(), "Pandeiro");
    EXPECT_TRUE(showsGlobalPage());
}

TEST_F(Window, FollowsAStateLoadWithoutBuryingAnOpenPopup) {
    processor.selectInstrument(4);
    processor.selectedTab = globalTab;
    parameterAt(parameter::pan).setValue(0.125f);
    const juce::MemoryBlock state = saveState();
    // Everything is moved away from the saved values, otherwise the load would have nothing to
    // show.
    processor.selectInstrument(0);
    processor.selectedTab = sequencerTab;
    parameterAt(parameter::pan).setValue(0.5f);

    // The list opened here stays open during the load.
    mouseOver(inWindow<QSListButton>()).click();
    loadState(state);
    EXPECT_EQ(inWindow<QSListButton>().getText(), "Djembe");
    EXPECT_EQ(controlFor(parameter::pan).getValue(), 0.125f);
    // The loaded state also brings the global page. If that page were put in front of the list,
    // this click would hit the page instead, and instrument 17 would not be chosen.
    mouseOver(findChild<QSListItem>(inWindow<QSList>(), 17)).click();
    EXPECT_EQ(processor.engine.getCurrentInstrument(), 17);
}

TEST_F(Window, PlaySwitchAsksTheSequencerAndShowsWhatItDoes) {
    mouseOver(inWindow<QSSwitchButton>()).click();
    // The click only leaves a request; the sequencer takes it up when it processes a block, so a
    // check before this line would come too early.
    playBlock();
    EXPECT_TRUE(processor.engine.sequencer.isPlaying());

    open();
    EXPECT_TRUE(inWindow<QSSwitchButton>().getState());
    mouseOver(inWindow<QSSwitchButton>()).click();
    playBlock();
    EXPECT_FALSE(processor.engine.sequencer.isPlaying());

    // This start does not come from the window, so the switch has to learn of it on a tick.
    processor.engine.sequencer.requestStart();
    playBlock();
    tick();
    EXPECT_TRUE(inWindow<QSSwitchButton>().getState());
}

TEST_F(Window, LoadingAPresetFromTheOverlayAppliesItAndClosesTheOverlay) {
    processor.selectInstrument(1);
    savePreset("Box");
    processor.selectInstrument(2);
    savePreset("Flat");
    // Both presets were saved behind the window's back; the new window shows the one saved last.
    open();
    EXPECT_EQ(inWindow<PMRevealButton>().getCurrentPreset().name, "Flat");

    mouseOver(inWindow<PMRevealButton>()).click();
    // The overlay fills the corner exactly: 574 + 450 = 1024 and 44 + 496 = 540.
    EXPECT_EQ(inWindow<PresetManagerView>().getBounds(), Area(574, 44, 450, 496));
    clickRow("Box");
    // The window is checked only after the pending messages have been delivered.
    processor.dispatchPendingMessages();
    EXPECT_THAT(findChildren<PresetManagerView>(*window), testing::IsEmpty());
    EXPECT_EQ(inWindow<PMRevealButton>().getCurrentPreset().name, "Box");
    EXPECT_EQ(inWindow<QSListButton>().getText(), "Cajon");
}

TEST_F(Window, ADragIsAHostGestureWithATooltipAboveTheControl) {
    showTab(globalTab);
    // A drag of 100 pixels takes each of these controls to its end, up to 1 or down to 0, so the
    // texts are those of the limits. The tooltip is centred on its control: the brush fader starts
    // at x = 50 and is 48 wide, which puts its middle at 74, and the tooltip's at 44 + 30 = 74.
    const struct {
        int index;
        int dragDown;
        Area tooltip;
        const char* text;
    } cases[] = {{parameter::brushGain, -100, {44, 241, 60, 18}, "2.50 dB"},
                 {parameter::brushCurve, -100, {44, 112, 60, 18}, "100%"},
                 {parameter::brushOffCurve, 100, {188, 112, 60, 18}, "-100.00%"},
                 {parameter::pan, -100, {580, 146, 90, 18}, "L: 0% R: 100%"}};
    for (const auto& row : cases) {
        Mouse mouse = mouseOver(controlFor(row.index));
        mouse.press().dragBy(0, row.dragDown);
        EXPECT_EQ(openGestures, 1);
        EXPECT_EQ(parameterAt(row.index).getValue(), row.dragDown < 0 ? 1 : 0);
        auto& tooltip = inWindow<QSTooltip>();
        EXPECT_EQ(tooltip.getBounds(), row.tooltip);
        EXPECT_EQ(tooltip.getText(), row.text);
        mouse.release();
        // The tooltip is hidden and not deleted, so the reference still holds after the release.
        EXPECT_FALSE(tooltip.shown);
    }

    // The decay slider draws a readout of its own, so a press opens the gesture but brings up no
    // tooltip.
    mouseOver(controlFor(parameter::reverbDecay)).press();
    EXPECT_EQ(openGestures, 1);
    EXPECT_FALSE(inWindow<QSTooltip>().shown);
}

TEST_F(Window, TheToolBarsHelpStandsOverEachControlClearOfTheTabs) {
    const Area tabs = inWindow<QSTabButtons>().getBounds();
    std::vector<juce::Component*> controls;
    for (auto* button : findChildren<QSRadioButtons::RadioButton>(tools()))
        controls.push_back(button);
    for (auto* button : findChildren<QSSwitchButton>(tools()))
        controls.push_back(button);
    // Three tools and four switches. Without this check an empty search would let the loop pass
    // untested.
    ASSERT_EQ(controls.size(), 7u);

    for (juce::Component* control : controls) {
        Mouse(*control).enter();
        const auto& bubble = findChildWhere<QSTooltip>(*window, [](QSTooltip& tooltip) { return tooltip.shown; });
        const Area bounds = bubble.getBounds();
        const int centre = window->getLocalArea(control, control->getLocalBounds()).getCentreX();
        const int halfWidth = bounds.getWidth() / 2;
        // The bubble is centred over its control but pushed inwards at the window's edges: with a
        // half width of 60, a control centred at 30 gets its bubble centred at 60. Halving an odd
        // width may cost one pixel.
        EXPECT_NEAR(bounds.getCentreX(), std::clamp(centre, halfWidth, window->getWidth() - halfWidth), 1)
            << bubble.getText();
        EXPECT_TRUE(window->getLocalBounds().contains(bounds)) << bubble.getText();
        EXPECT_FALSE(bounds.intersects(tabs)) << bubble.getText();
        // The bubble must be gone before the next round, which looks for one that is shown.
        Mouse(*control).exit();
    }
}

TEST_F(Window, ClosingInTheMiddleOfAnyDragLeavesNoGestureOpen) {
    showTab(globalTab);
    for (int index = 0; index < parameter::count; ++index) {
        // The button is never released, so closing the window has to end the gesture. The diagonal
        // pull moves upright and lying sliders alike.
        mouseOver(controlFor(index)).press().dragBy(5, -5);
        ASSERT_EQ(openGestures, 1) << index;
        open();
        // ASSERT, because a gesture left open would falsify the count for each later parameter.
        ASSERT_EQ(openGestures, 0) << index;
    }
}

TEST_F(Window, MayBeClosedWithAnyPopupOrOverlayOpen) {
    for (const Tab tab : {sequencerTab, globalTab}) {
        showTab(tab);
        // open() replaces the window in each round, so the buttons are counted and looked up
        // afresh by index and no reference is kept.
        for (std::size_t i = 0; i < findChildren<QSListButton>(*window).size(); ++i) {
            Mouse(findChild<QSListButton>(*window, i)).click();
            EXPECT_TRUE(window->getLocalBounds().contains(inWindow<QSList>().getBounds())) << tab << " " << i;
            open();
        }
        for (std::size_t i = 0; i < findChildren<PMRevealButton>(*window).size(); ++i) {
            mouseOver(findChild<PMRevealButton>(*window, i)).click();
            EXPECT_TRUE(inWindow<PresetManagerView>().isVisible());
            open();
        }
    }
    window.reset();
    loadState(saveState()); // Nobody is left to hear of it.
}

TEST_F(Window, MayBeClosedWhilePlayingWithADialogueOpen) {
    mouseOver(inWindow<QSSwitchButton>()).click();
    playBlock();
    mouseOver(inWindow<PMRevealButton>()).click();
    click(findChildWhere<PMSimpleButton>(*window, [](auto& button) { return button.getName() == "Save as"; }));
    ASSERT_THAT(findChildren<PMSaveAs>(*window), testing::SizeIs(1));

    window.reset();
    // The processor has to play on with no window at all, and the next window must show that it
    // plays but not bring the dialogue back.
    playBlock();
    EXPECT_TRUE(processor.engine.sequencer.isPlaying());
    open();
    EXPECT_THAT(findChildren<PMSaveAs>(*window), testing::IsEmpty());
    EXPECT_TRUE(inWindow<QSSwitchButton>().getState());
}

TEST_F(Window, ATickRepaintsOnlyWhatHasChanged) {
    showTab(globalTab);
    RepaintWatcher watcher(*window);
    playBlock();
    tick();
    // Nothing has changed since the watcher started, so not even a meter at rest may repaint.
    EXPECT_EQ(watcher.takeDirtyArea(), Area());

    parameterAt(parameter::bassGain).setValue(1);
    tick();
    auto& bass = controlFor(parameter::bassGain);
    EXPECT_EQ(watcher.takeDirtyArea(), window->getLocalArea(&bass, bass.getLocalBounds()));

    processor.engine.hitFlags[3] = true;
    tick();
    EXPECT_EQ(watcher.takeDirtyArea(), inWindow<PianoView>().getBounds());

    processor.outputPeakLeft = 1;
    tick();
    // Contains and not equals, since the global page has a meter for the same peak, which repaints
    // too.
    EXPECT_TRUE(watcher.takeDirtyArea().contains(inWindow<VUMeter>().getBounds()));

    // A peak of 1 is 0 dB, and the page's meters fall one decibel a tick, so 100 ticks bring them
    // down to -100, where they rest.
    tick(100);
    EXPECT_NE(watcher.takeDirtyArea(), Area());
    tick();
    EXPECT_EQ(watcher.takeDirtyArea(), Area()) << "everything has come to rest";
}

TEST_F(Window, WorksWithoutItsAssets) {
    const juce::Image withAssets = snapshotOf(*window);
    window.reset();
    // The file is deleted between two windows, so the second one has to open without its pictures.
    ASSERT_TRUE(assets.deleteFile());
    open();
    EXPECT_FALSE(looksTheSame(snapshotOf(*window), withAssets));

    showTab(globalTab);
    choose(inWindow<QSListButton>(), "Guira");
    EXPECT_EQ(processor.engine.getCurrentInstrument(), 5);
    // The point lies on the brush fader: x = 50 + 24 is its middle, and in the window it reaches
    // from y = 64 + 205 = 269 to 439.
    EXPECT_EQ(snapshotOf(*window).getPixelAt(74, 400), juce::Colour{0xff333333}) << "the line of a plain fader";
}

// The same position means something else for each parameter: 0.5 is 0 dB for the bass, the centre
// for the pan, and 20 log10(0.5) = -6.02 dB for the reverb level.
TEST(ParameterText, SpeaksEachParametersUnit) {
    const struct {
        int index;
        float value;
        const char* expected;
    } cases[] = {{parameter::oneShot4Gain, 0.75f, "0.00 dB"}, {parameter::mainVolume, 0, "-inf dB"},
                 {parameter::oneShot4Curve, 0.5f, "0.00%"},   {parameter::harmonics, 0.25f, "-50.00%"},
                 {parameter::pitch, 1, "702 CENT"},           {parameter::pan, 0.5f, "center"},
                 {parameter::bassGain, 0.5f, "0.00 dB"},      {parameter::trebleGain, 1, "6 dB"},
                 {parameter::reverbLevel, 0.5f, "-6.02 dB"},  {parameter::reverbDecay, 0.2f, "20.0%"}};
    for (const auto& row : cases)
        EXPECT_EQ(parameterToText(row.index, row.value), row.expected) << row.index;
}

// The position v stands for 2v - 1 in percent. 0.484375 gives -3.125, shown as -3.13%, while its
// mirror image 0.515625 gives 3.125, shown as 3.1%. Both are exact as floats, so the rounding does
// not depend on stray digits.
TEST(ParameterText, ACurveReadsWithTwoDecimalsBelowItsCentre) {
    const std::pair<float, const char*> cases[] = {
        {0, "-100.00%"}, {0.25f, "-50.00%"},  {0.484375f, "-3.13%"}, // -0.03125 of the knob's range
        {0.5f, "0.00%"}, {0.515625f, "3.1%"}, {0.75f, "50%"},        {1, "100%"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(parameterToText(parameter::brushCurve, value), expected) << value;
}

} // namespace
} // namespace vispel
