/*
 * Runs a plug-in editor inside a test, so that tests can click in it, load states beneath it and
 * close it at awkward moments. Construction fills a temporary folder, builds the processor on that
 * folder, listens to its parameters and opens the editor. Tests then drive the editor's timer and
 * the processor's pending messages by hand, and may replace the window over the same processor as
 * often as they like.
 */
#pragma once

#include "editor/RivlonAudioProcessorEditor.h"
#include "tests/editor/WindowTest.h"
#include "tests/support/Painting.h"
#include "tests/support/TemporaryFolder.h"

namespace vispel::test {

/// The real window with its real pictures, over a processor with a data folder of its own. The fixture stands in for
/// the host, and counts the gestures that are open.
class OpenWindow : public WindowTest, private juce::AudioProcessorParameter::Listener {
protected:
    using Area = juce::Rectangle<int>;

    // The values serve as child indices of the tab buttons and as the processor's selectedTab, so
    // their order has to match both.
    enum Tab { sequencerTab, globalTab };

    enum class Installed { picturesOnly, everything };

    // install() runs while the processor is being initialised and already uses dataFolder and
    // assets.
    explicit OpenWindow(Installed data = Installed::picturesOnly) : processor(install(data)) {
        processor.prepareToPlay(48000, blockSize);
        for (auto* each : processor.getParameters())
            each->addListener(this);
        open();
    }

    juce::Component& root() override { return *window; }
    juce::AudioProcessor& hostedProcessor() override { return processor; }

    void open() { open(processor); }
    void open(RivlonAudioProcessor& owner) {
        // The old editor has to go first: JUCE's createEditorIfNeeded() returns the active editor
        // if there is one, and the pointer would then delete the very window it had just been
        // given.
        window.reset();
        window.reset(dynamic_cast<RivlonAudioProcessorEditor*>(owner.createEditorIfNeeded()));
    }

    void tick(int count = 1) {
        while (count-- > 0)
            window->timerCallback();
    }

    void loadState(const juce::MemoryBlock& state) {
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        processor.dispatchPendingMessages();
    }

    [[nodiscard]] juce::AudioProcessorParameter& parameterAt(int index) { return *processor.getParameters()[index]; }

    void showTab(Tab tab) { click(*findChild<QSTabButtons>(*window).getChildComponent(tab)); }

    /// One of the window's own children, not of its pages'.
    template <typename Type>
    [[nodiscard]] Type& inWindow() {
        // The pages hold controls of the same types, such as list buttons and switches, so a
        // search by type alone could end inside a page.
        return findChildWhere<Type>(*window,
                                    [this](Type& child) { return child.getParentComponent() == window.get(); });
    }

    [[nodiscard]] QSParameterComponent& controlFor(int index) {
        return findChildWhere<QSParameterComponent>(*window,
                                                    [=](auto& each) { return each.getParameterIndex() == index; });
    }

    // The order of these members matters. The folder and the path must exist before the processor
    // is built, and the window comes last so that it is destroyed first, while its processor is
    // still there.
    const TemporaryFolder dataFolder;
    const juce::File assets = assetsIn(dataFolder.get());
    RivlonAudioProcessor processor;
    int openGestures = 0;

    /// As the host's wrapper does it.
    struct Closer {
        void operator()(juce::AudioProcessorEditor* editor) const {
            // The processor keeps a pointer to its active editor and must drop it before the
            // editor is deleted.
            editor->processor.editorBeingDeleted(editor);
            delete editor;
        }
    };
    std::unique_ptr<RivlonAudioProcessorEditor, Closer> window;

private:
    static juce::File assetsIn(const juce::File& folder) {
        return AppDataFolder::getProductFolder(product::name, folder).getChildFile("appdata/Assets.qsa");
    }

    const juce::File& install(Installed data) {
        const juce::File built(VISPEL_DATA_DIR);
        // create() also makes the missing parent folders, which copying a single file needs.
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(data == Installed::everything ? built.copyDirectoryTo(dataFolder.get())
                                                  : assets.create() && assetsIn(built).copyFileTo(assets));
        return dataFolder.get();
    }

    void parameterValueChanged(int, float) override {}
    // Begin and end cancel out, so the count is 0 at rest, 1 during one drag, and stays above 0 if
    // an end is missing.
    void parameterGestureChanged(int, bool starting) override { openGestures += starting ? 1 : -1; }
};

} // namespace vispel::test
