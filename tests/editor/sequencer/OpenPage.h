/*
 * Opens the sequencer page over a real processor for the tests that derive from it. Changes go in
 * through the page's controls or straight into the processor's data, and `tick` runs the page's
 * timer callback by hand, so a test decides when the page looks at them.
 */
#pragma once

#include "editor/sequencer/InstrumentView.h"
#include "engine/RivlonAudioProcessor.h"
#include "engine/storage/AssetArchive.h"
#include "tests/editor/WindowTest.h"
#include "tests/support/TemporaryFolder.h"

namespace vispel::test {

/// The sequencer page in a bare window, over a processor whose slots are all as new.
class OpenPage : public WindowTest {
protected:
    struct Window : juce::Component, QSTooltipParent {};

    OpenPage() {
        processor.prepareToPlay(48000, blockSize);
        window.setSize(1024, 540);
        open();
    }

    juce::Component& root() override { return window; }
    juce::AudioProcessor& hostedProcessor() override { return processor; }

    void open() {
        // Emplacing destroys a page that is already open, so this may be called again.
        page.emplace().setup(processor, archive, window);
        window.addAndMakeVisible(*page);
        resizeWindow(window.getHeight());
    }

    void resizeWindow(int height) {
        // A window up to 400 high has a header of 48, a taller one of 64; a height of 540 thus
        // leaves the page 476.
        const int header = height <= 400 ? 48 : 64;
        window.setSize(window.getWidth(), height);
        page->setBounds(window.getLocalBounds().withTrimmedTop(header));
    }

    void tick() { page->timerCallback(); }

    /// The page hears of it only through `updateFromProcessor`.
    void loadState(const juce::MemoryBlock& state) {
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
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

    // The order of the members matters: the processor is built from the folder and the references
    // from the processor, while the page, set up with the archive and the window, is destroyed
    // before all of them.
    TemporaryFolder dataFolder;
    RivlonAudioProcessor processor{dataFolder.get()};
    PlaybackEngine& engine = processor.engine;
    Sequencer& sequencer = engine.sequencer;
    AssetArchive archive{juce::File(VISPEL_DATA_DIR).getChildFile("Quellstad/Vispel/appdata/Assets.qsa")};
    Window window;
    std::optional<InstrumentView> page;
};

} // namespace vispel::test
