#pragma once

#include "editor/sequencer/InstrumentView.h"
#include "engine/RivlonAudioProcessor.h"
#include "engine/storage/AssetArchive.h"
#include "tests/support/Mouse.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace vispel::test {

/// The sequencer page in a bare window, over a processor whose slots are all as new.
class OpenPage : public testing::Test {
protected:
    struct Window : juce::Component, QSTooltipParent {};

    OpenPage() {
        processor.prepareToPlay(48000, blockSize);
        window.setSize(1024, 540);
        open();
    }
    ~OpenPage() override { holdKeys(0); }

    void open() {
        page.emplace().setup(processor, archive, window);
        window.addAndMakeVisible(*page);
        resizeWindow(window.getHeight());
    }

    void resizeWindow(int height) {
        const int header = height <= 400 ? 48 : 64;
        window.setSize(window.getWidth(), height);
        page->setBounds(window.getLocalBounds().withTrimmedTop(header));
    }

    void tick() { page->timerCallback(); }

    void playBlock(juce::MidiBuffer midi = {}) {
        juce::AudioBuffer<float> audio(2, blockSize);
        processor.processBlock(audio, midi);
    }

    [[nodiscard]] juce::MemoryBlock saveState() {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        return state;
    }
    /// The page hears of it only through `updateFromProcessor`.
    void loadState(const juce::MemoryBlock& state) {
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    }

    template <typename Type = juce::Component>
    [[nodiscard]] Type& find(const juce::String& id) {
        return findChildWhere<Type>(window, [&](Type& child) { return child.getComponentID() == id; });
    }

    /// Clicks whatever lies on top of the middle of `target`.
    void click(juce::Component& target) {
        Mouse::over(window, window.getLocalArea(&target, target.getLocalBounds()).getCentre()).click();
    }
    void click(const juce::String& id) { click(find(id)); }

    void choose(const juce::String& listButton, const juce::String& rowText) {
        click(listButton);
        click(findChildWhere<QSListItem>(window, [&](QSListItem& row) { return row.getText() == rowText; }));
    }

    void step(const juce::String& id, int steps) {
        auto& stepper = find<Stepper>(id);
        for (int i = 0; i < std::abs(steps); ++i)
            click(steps > 0 ? stepper.plusButton : stepper.minusButton);
    }

    enum class ToolSwitch { horizontal, snap, vertical, fine };
    [[nodiscard]] EditModes& tools() { return find<EditModes>("editModes"); }
    void toggle(ToolSwitch which) { click(findChild<QSSwitchButton>(tools(), static_cast<std::size_t>(which))); }
    void chooseTool(EditMode tool) {
        click(findChild<QSRadioButtons::RadioButton>(tools(), static_cast<std::size_t>(tool)));
    }
    void chooseView(ViewMode mode) {
        click(findChild<QSSwitchButton>(find("viewSwitchers"), static_cast<std::size_t>(mode)));
    }
    static void holdKeys(int modifierFlags) { juce::ModifierKeys::currentModifiers = modifierFlags; }

    [[nodiscard]] Mouse mouseAt(const juce::String& view, float beat, float depth) {
        auto& target = find<PatternView>(view);
        return Mouse(target).at(target.getPlot().positionOf(beat, depth));
    }
    void drag(const juce::String& view, juce::Point<float> from, juce::Point<float> by) {
        const Plot plot = find<PatternView>(view).getPlot();
        mouseAt(view, from.x, from.y)
            .press()
            .dragBy(by.x * plot.pixelsPerBeat(), by.y * plot.area.getHeight())
            .release();
    }

    [[nodiscard]] EventList& events(EventKind kind = EventKind::strokes, std::size_t slot = 0) {
        return sequencer.strokeLists[slot].getList(kind);
    }
    [[nodiscard]] Envelope& envelope(std::size_t slot = 0) { return sequencer.envelopes[slot]; }

    [[nodiscard]] juce::MemoryBlock dataOfSlot(int slot) const {
        juce::MemoryBlock data;
        sequencer.writeSlotData(slot, data);
        return data;
    }

    static constexpr int blockSize = 512;
    TemporaryFolder dataFolder;
    RivlonAudioProcessor processor{dataFolder.get()};
    PlaybackEngine& engine = processor.engine;
    Sequencer& sequencer = engine.sequencer;
    AssetArchive archive{juce::File(VISPEL_DATA_DIR).getChildFile("Quellstad/Vispel/appdata/Assets.qsa")};
    Window window;
    std::optional<InstrumentView> page;
};

} // namespace vispel::test
