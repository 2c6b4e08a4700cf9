/*
 * Tests the sequencer page as a whole: slot choice and locking, sync modes, humanising sliders,
 * copy and paste, stored view settings, saved sequences and closing. A change in the page is
 * checked in the engine, and a change in the engine is checked in the page after a tick or an
 * explicit update. Unlocked, the page follows the slot the sequencer plays, so a new slot shows
 * only after a block has been processed and a tick has passed. Tests that need another slot at
 * once therefore lock the page first.
 */
#include "engine/storage/ByteWriter.h"
#include "tests/editor/sequencer/OpenPage.h"
#include "tests/support/Painting.h"

#include <functional>

namespace vispel::test {
namespace {

class SequencerPage : public OpenPage {
protected:
    [[nodiscard]] juce::String textOf(const juce::String& listButton) {
        return find<QSListButton>(listButton).getText();
    }

    /// Saves a sequence file where a reopened page lists it.
    void addSequence(const juce::String& name, const juce::MemoryBlock& data) {
        FileLibrary& library = engine.sequenceLibrary;
        // A failed save ends the helper before the page is reopened, so the test goes on without
        // the sequence and fails when it looks for it.
        ASSERT_TRUE(library.saveItem(data, name, library.firstUserCategory()));
        open();
    }

    void loadSequence(const juce::String& name) {
        click("sequencePresetBar");
        click(findChildWhere<QSListItem>(window, [&](QSListItem& row) { return row.getText() == name; }));
        // A click in the corner of the window closes the browser, which would otherwise stay open
        // over the page.
        Mouse::over(window, {5, 5}).click();
    }

    [[nodiscard]] const LibraryItem& sequenceInBar() {
        return find<PMRevealButton>("sequencePresetBar").getCurrentPreset();
    }
};

juce::MemoryBlock blockOf(std::span<const std::int32_t> words) {
    juce::MemoryBlock block;
    for (const auto word : words)
        ByteWriter(block).write<std::int32_t>(word);
    return block;
}

// Lets callers write the words in braces, since a braced list doesn't convert to a span by itself.
// Arrays go to the overload above.
juce::MemoryBlock blockOf(std::initializer_list<std::int32_t> words) {
    return blockOf(std::span{words.begin(), words.size()});
}

TEST_F(SequencerPage, UnlockedItAsksForASlotAndFollowsTheOneThatPlays) {
    // Gives slot 2 a length of its own, so that the stepper shows whether the page has really
    // changed slots.
    events(EventKind::strokes, 2).setLength(3);
    step("slotStepper", 2);
    tick();
    EXPECT_EQ(page->getSelectedSlot(), 0) << "No block has served the request yet";
    EXPECT_EQ(find<PatternView>("strokeView").getSlot(), 0);

    playBlock();
    tick();
    EXPECT_EQ(sequencer.getPatternSlot(), 2);
    EXPECT_EQ(sequencer.getEnvelopeSlot(), 2);
    EXPECT_EQ(find<Stepper>("slotStepper").getText(), "D");
    EXPECT_EQ(find<Stepper>("eventsLengthStepper").getText(), "3");
    for (const PatternView* view : findChildren<PatternView>(*page))
        EXPECT_EQ(view->getSlot(), 2);
}

TEST_F(SequencerPage, LockedItEditsAnySlotWhateverPlays) {
    click("lockSwitch");
    EXPECT_TRUE(sequencer.followLock[0] && sequencer.followLock[1]);
    step("slotStepper", 5);
    playBlock();
    tick();
    step("envelopeLengthStepper", -3);
    // 8 and 12 would make 20, but the length stops at 16.
    step("eventsLengthStepper", 12);
    EXPECT_EQ(sequencer.getPatternSlot(), 0);
    EXPECT_EQ(envelope(5).getLength(), 5);
    EXPECT_EQ(events(EventKind::strokes, 5).getLength(), 16);

    click("lockSwitch");
    // Once unlocked, the page drops slot 5 on the next tick and returns to slot 0, which has been
    // playing all along.
    tick();
    EXPECT_EQ(page->getSelectedSlot(), 0);
}

TEST_F(SequencerPage, TheSyncListsOfferOnlyRealModes) {
    const struct {
        const char* button;
        Timeline& pattern;
        std::vector<std::pair<const char*, WrapMode>> rows;
    } cases[] = {
        {"envelopeSyncButton",
         envelope(),
         {{"External", WrapMode::midi}, {"Host Beat", WrapMode::hostBeat}, {"Direct", WrapMode::direct}}},
        {"eventsSyncButton", events(), {{"Direct", WrapMode::direct}, {"Host Beat", WrapMode::hostBeat}}},
    };
    for (const auto& list : cases) {
        EXPECT_EQ(textOf(list.button), "Host Beat");
        click(list.button);
        // The row count is compared as well, so a mode that can't be used here would show up as an
        // extra row.
        EXPECT_EQ(findChildren<QSListItem>(window).size(), list.rows.size());
        // Closes the list again, because choose() opens it by a click of its own.
        Mouse::over(window, {5, 5}).click();

        for (const auto& [text, mode] : list.rows) {
            choose(list.button, text);
            page->updateFromProcessor(false);
            EXPECT_EQ(list.pattern.mode, mode) << text;
            EXPECT_EQ(textOf(list.button), text);
        }
    }
}

// A drag over the full width covers the whole range of a slider, and longer ones stop at its
// limit. Half a width gives 0.25 for the velocity, whose range ends at 0.5, and the readout shows
// that as 50%. Two widths to the left leave the delay at -0.1 beats, which at 120 bpm, or 500 ms a
// beat, reads -50ms.
TEST_F(SequencerPage, TheSlidersHumaniseTheSlot) {
    const struct {
        const char* slider;
        float Humanising::*value;
        float widths, expected;
        const char* readout;
    } cases[] = {
        {"shuffleSlider", &Humanising::shuffle, 0.5f, 0.5f, "50%"},
        {"delaySlider", &Humanising::delay, -2, -0.1f, "-50ms"},
        {"timeRandomSlider", &Humanising::timeRandom, 2, 0.1f, "100%"},
        {"velocityRandomSlider", &Humanising::velocityRandom, 0.5f, 0.25f, "50%"},
    };
    click("shuffleGridSwitch");
    for (const auto& row : cases) {
        auto& slider = find<VispelSlider>(row.slider);
        // The whole structure is compared, so a slider that wrote to a neighbouring value would be
        // noticed. This needs the double click at the end of each row to bring its value back to
        // 0.
        Humanising expected{.shuffleMode = Humanising::sixteenthNotes};
        expected.*row.value = row.expected;

        Mouse(slider).press().dragBy(row.widths * static_cast<float>(slider.getWidth()), 9).release();
        EXPECT_EQ(events().getHumanising(), expected) << row.slider;
        EXPECT_EQ(slider.getReadoutText(), row.readout);

        Mouse(slider).doubleClick();
        EXPECT_EQ(events().getHumanising().*row.value, 0) << row.slider;
    }
}

// The delay is kept in beats, and heard as the time those take at the song's tempo.
TEST_F(SequencerPage, TheDelayReadsInMillisecondsAtTheTempoOfTheSong) {
    struct Song final : juce::AudioPlayHead {
        double tempoBpm = 120;
        juce::Optional<PositionInfo> getPosition() const override {
            PositionInfo position;
            position.setBpm(tempoBpm);
            return position;
        }
    } song;
    processor.setPlayHead(&song);
    auto& slider = find<VispelSlider>("delaySlider");
    // The slider runs from -0.1 to 0.1, so a quarter of its width is 0.05 beats.
    Mouse(slider).press().dragBy(0.25f * static_cast<float>(slider.getWidth()), 0).release();
    ASSERT_FLOAT_EQ(events().getHumanising().delay, 0.05f);

    const struct {
        double tempoBpm;
        // 0.05 beats last 50 ms at 60 bpm, 30.9 ms at 97 and 12.5 ms at 240. The readout cuts off
        // the fraction and doesn't round.
        const char* readout;
    } cases[] = {{60, "50ms"}, {97, "30ms"}, {240, "12ms"}};
    for (const auto& row : cases) {
        song.tempoBpm = row.tempoBpm;
        // Starts watching before the tempo reaches the page, because a new readout is of no use
        // unless the slider is also repainted.
        RepaintWatcher watcher(slider);
        playBlock();
        tick();
        EXPECT_EQ(slider.getReadoutText(), row.readout) << row.tempoBpm << " bpm";
        EXPECT_FALSE(watcher.takeDirtyArea().isEmpty()) << row.tempoBpm << " bpm";
    }

    // Takes the play head away before song goes out of scope, as the processor keeps only a
    // pointer to it. Without one, the last known tempo must go on serving.
    processor.setPlayHead(nullptr);
    playBlock();
    tick();
    EXPECT_EQ(slider.getReadoutText(), "12ms") << "the last tempo holds";
    open();
    EXPECT_EQ(find<VispelSlider>("delaySlider").getReadoutText(), "12ms") << "a page opened anew";
    EXPECT_FLOAT_EQ(events().getHumanising().delay, 0.05f);
}

// The shuffle slider can show no more than 1 for a stored 1.5. Moving the delay must write the
// delay alone, or the shuffle would be cut down to what its slider shows.
TEST_F(SequencerPage, AValueBeyondItsSliderStaysUntilThatSliderMoves) {
    events().setHumanising({.shuffle = 1.5f});
    page->updateFromProcessor(true);
    Mouse(find("delaySlider")).press().dragBy(10, 0).release();
    EXPECT_EQ(find<VispelSlider>("shuffleSlider").getValue(), 1);
    EXPECT_EQ(events().getHumanising().shuffle, 1.5f);
}

TEST_F(SequencerPage, ACopyOutlivesTheWindowAndGoesIntoAnotherSlot) {
    events(EventKind::oneShots2).addEvent(1, 1, 1);
    events().setHumanising({.shuffle = 0.5f});
    events().setLength(5);
    envelope().addPoint(1, 1, 0, 0);
    EXPECT_FALSE(find("eventsPasteButton").isEnabled());
    click("eventsCopyButton");
    EXPECT_TRUE(find("eventsPasteButton").isEnabled());
    // Events and envelope are copied separately, so copying one must not enable pasting the other.
    EXPECT_FALSE(find("envelopePasteButton").isEnabled());
    click("envelopeCopyButton");

    // Builds a new page, so the copies have to be kept somewhere that outlives the old one.
    open();
    click("lockSwitch");
    step("slotStepper", 5);
    click("eventsPasteButton");
    click("envelopePasteButton");
    // Compares the complete data of the slots, which covers the one-shots, the humanising, the
    // lengths and the envelope together.
    EXPECT_EQ(dataOfSlot(5), dataOfSlot(0));
    EXPECT_EQ(find<Stepper>("eventsLengthStepper").getText(), "5");
    EXPECT_EQ(find<VispelSlider>("shuffleSlider").getValue(), 0.5f);
}

TEST_F(SequencerPage, ItsViewSettingsAreStoredAtOnceAndSurviveReopening) {
    // The seven words are the edit mode, horizontal dragging, snap, vertical dragging, fine, the
    // view and the grid. Each change is expected in the engine at once, without a tick.
    EXPECT_EQ(engine.getViewSettings(), blockOf({0, 1, 0, 1, 0, 0, 1}));
    chooseTool(EditMode::remove);
    toggle(ToolSwitch::snap);
    toggle(ToolSwitch::vertical);
    EXPECT_EQ(engine.getViewSettings(), blockOf({2, 1, 1, 0, 0, 0, 1}));
    chooseView(ViewMode::secondOneShots);
    // Choosing the current view a second time must leave it chosen and not switch it off.
    chooseView(ViewMode::secondOneShots);
    choose("gridButton", "1/8 Triplets (1/12)");
    EXPECT_EQ(engine.getViewSettings(), blockOf({2, 1, 1, 0, 0, 2, 4}));

    open();
    EXPECT_EQ(tools().getSettings(), (ToolSettings{EditMode::remove, true, true, false, false}));
    // The button shows a shorter text than the row that was chosen.
    EXPECT_EQ(textOf("gridButton"), "1/12");
    EXPECT_TRUE(find("oneShotView2").isVisible());
    EXPECT_FALSE(find("strokeView").isVisible() || find("oneShotView1").isVisible());
}

// Held keys alter what the tool bar reports, so storing the reported state would make a passing
// key permanent. The switches must also flip the user's own choice: shift already shows snap as
// on, yet toggling it has to store 1, not 0.
TEST_F(SequencerPage, AKeyHeldAsTheSettingsAreStoredChangesNoChoice) {
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier,
                  alt = juce::ModifierKeys::altModifier;
    const struct {
        const char* name;
        int keys;
        std::function<void()> action;
        std::array<std::int32_t, 7> stored;
    } cases[] = {
        {"ctrl, then the view switch", ctrl, [&] { chooseView(ViewMode::firstOneShots); }, {0, 1, 0, 1, 0, 1, 1}},
        {"ctrl and shift, then a grid", ctrl | shift, [&] { choose("gridButton", "1/16"); }, {0, 1, 0, 1, 0, 0, 2}},
        {"shift and alt, then closing", shift | alt, [&] { page.reset(); }, {0, 1, 0, 1, 0, 0, 1}},
        {"alt, then fine", alt, [&] { toggle(ToolSwitch::fine); }, {0, 1, 0, 1, 1, 0, 1}},
        {"shift, then snap", shift, [&] { toggle(ToolSwitch::snap); }, {0, 1, 1, 1, 0, 0, 1}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Empty settings bring the page back to its defaults when it opens, so no row inherits the
        // choices of the one before.
        engine.setViewSettings({});
        open();
        holdKeys(row.keys);
        tick();
        row.action();
        EXPECT_EQ(engine.getViewSettings(), blockOf(row.stored));

        holdKeys(0);
        // One of the actions closes the page, which then has to be opened again to be asked.
        if (!page)
            open();
        page->updateFromProcessor(false);
        EXPECT_EQ(tools().getEditMode(false), static_cast<EditMode>(row.stored[0]));
        EXPECT_EQ(tools().isSnapToGrid(), row.stored[2] != 0);
        EXPECT_EQ(tools().isFine(), row.stored[4] != 0);
    }
}

// The first block is one word short, the second has values just past the largest ones, and the
// third has negative ones. Each must be refused as a whole, even where some of its words could be
// used, and the good settings must be back in the engine after reopening.
TEST_F(SequencerPage, DamagedViewSettingsAreIgnored) {
    const auto good = blockOf({1, 1, 0, 1, 0, 1, 3});
    engine.setViewSettings(good);
    open();
    for (const auto& damaged :
         {blockOf({2, 0, 1, 0, 1, 2}), blockOf({3, 1, 0, 1, 0, 3, 8}), blockOf({-1, 1, 0, 1, 0, -1, -1})}) {
        engine.setViewSettings(damaged);
        page->updateFromProcessor(true);
        open();
        EXPECT_EQ(engine.getViewSettings(), good);
    }
}

// No tick or update comes between loading and closing, so the page still holds its old settings.
// It must not write them over the new ones as it goes.
TEST_F(SequencerPage, ClosingKeepsSettingsThatAHostHasJustLoaded) {
    const auto loaded = blockOf({1, 0, 1, 0, 1, 2, 7});
    engine.setViewSettings(loaded);
    page.reset();
    EXPECT_EQ(engine.getViewSettings(), loaded);
}

TEST_F(SequencerPage, ASlotRemembersTheSequenceThatWasLoadedIntoIt) {
    // Slot 11 serves only as a source: its lengths of 3 and 6 are easy to recognise after loading.
    events(EventKind::strokes, 11).setLength(3);
    envelope(11).setLength(6);
    addSequence("Waltz", dataOfSlot(11));
    click("lockSwitch");
    step("slotStepper", 1);
    loadSequence("Waltz");
    EXPECT_EQ(events(EventKind::strokes, 1).getLength(), 3);
    EXPECT_EQ(find<Stepper>("envelopeLengthStepper").getText(), "6");

    step("slotStepper", -1);
    // The loaded sequence belongs to slot 1, so the bar must show none for slot 0 and show the
    // name again on the way back.
    EXPECT_FALSE(sequenceInBar().valid);
    step("slotStepper", 1);
    EXPECT_TRUE(sequenceInBar().valid);
    EXPECT_EQ(sequenceInBar().name, "Waltz");
}

TEST_F(SequencerPage, ASequenceThatIsCutShortIsRefusedWhole) {
    events(EventKind::strokes, 11).setLength(3);
    // The length of 3 stands in data that has lost its last 20 bytes. If the part that can still
    // be read were taken over, the slot would differ from the copy made before loading.
    auto data = dataOfSlot(11);
    data.setSize(data.getSize() - 20);
    addSequence("Torn", data);

    const auto before = dataOfSlot(0);
    loadSequence("Torn");
    EXPECT_EQ(dataOfSlot(0), before);
    EXPECT_FALSE(sequenceInBar().valid);
}

TEST_F(SequencerPage, ItMayCloseWithAPopupOpenOrInTheMiddleOfADrag) {
    // The controller button is shown only in this mode, and its list is one of the popups tried
    // below.
    envelope().mode = WrapMode::midi;
    for (const char* id : {"gridButton", "eventsSyncButton", "controllerButton", "sequencePresetBar"}) {
        open();
        // The button stays pressed while the popup opens and the page closes, and mouse is kept so
        // that the drag can go on afterwards.
        Mouse mouse = mouseAt("strokeView", 2, 0.5f).press().dragBy(5, 5);
        Mouse(findChild<QSSwitchButton>(tools())).enter();
        click(id);
        // Tooltip, popup and plate are children of the window, not of the page. They wouldn't
        // disappear with the page unless it took them down itself.
        EXPECT_EQ(window.getNumChildComponents(), 4) << id << ": the page, a tooltip, a popup and its plate";

        page.reset();
        // Moving and releasing after the page is gone must neither reach a destroyed view nor put
        // anything back into the window.
        mouse.dragBy(5, 5).release();
        EXPECT_EQ(window.getNumChildComponents(), 0) << id;
    }
}

} // namespace
} // namespace vispel::test
