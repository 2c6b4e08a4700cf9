#pragma once

#include "editor/RivlonAudioProcessorEditor.h"
#include "tests/support/Mouse.h"
#include "tests/support/Painting.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace vispel::test {

/// The real window with its real pictures, over a processor that has no instruments or presets installed. The
/// fixture stands in for the host, and counts the gestures that are open.
class OpenWindow : public testing::Test, private juce::AudioProcessorParameter::Listener {
protected:
    using Area = juce::Rectangle<int>;

    enum Tab { sequencerTab, globalTab };

    OpenWindow() {
        assets.getParentDirectory().createDirectory();
        EXPECT_TRUE(assetsIn(juce::File(VISPEL_DATA_DIR)).copyFileTo(assets));
        processor.prepareToPlay(48000, blockSize);
        for (auto* each : processor.getParameters())
            each->addListener(this);
        open();
    }

    void open() {
        window.reset();
        window.reset(dynamic_cast<RivlonAudioProcessorEditor*>(processor.createEditorIfNeeded()));
    }

    void tick(int count = 1) {
        while (count-- > 0)
            window->timerCallback();
    }

    void playBlock(juce::MidiBuffer midi = {}) {
        juce::AudioBuffer<float> audio(2, blockSize);
        processor.processBlock(audio, midi);
    }

    [[nodiscard]] juce::MemoryBlock saveState() {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        return state;
    }

    void loadState(const juce::MemoryBlock& state) {
        processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        processor.dispatchPendingMessages();
    }

    [[nodiscard]] juce::AudioProcessorParameter& parameterAt(int index) { return *processor.getParameters()[index]; }

    /// A mouse over whatever lies on top of the middle of `target`.
    [[nodiscard]] Mouse mouseOver(juce::Component& target) {
        return Mouse::over(*window, window->getLocalPoint(&target, target.getLocalBounds().getCentre()));
    }

    void showTab(Tab tab) { mouseOver(*findChild<QSTabButtons>(*window).getChildComponent(tab)).click(); }

    /// One of the window's own children, not of its pages'.
    template <typename Type>
    [[nodiscard]] Type& inWindow() {
        return findChildWhere<Type>(*window,
                                    [this](Type& child) { return child.getParentComponent() == window.get(); });
    }

    [[nodiscard]] QSParameterComponent& controlFor(int index) {
        return findChildWhere<QSParameterComponent>(*window,
                                                    [=](auto& each) { return each.getParameterIndex() == index; });
    }

    /// Opens a drop-down list and clicks the row with this text.
    void choose(QSListButton& button, const juce::String& text) {
        mouseOver(button).click();
        mouseOver(findChildWhere<QSListItem>(*window, [&](auto& row) { return row.getText() == text; })).click();
    }

    const TemporaryFolder dataFolder;
    const juce::File assets = assetsIn(dataFolder.get());
    RivlonAudioProcessor processor{dataFolder.get()};
    int openGestures = 0;

    /// As the host's wrapper does it.
    struct Closer {
        void operator()(juce::AudioProcessorEditor* editor) const {
            editor->processor.editorBeingDeleted(editor);
            delete editor;
        }
    };
    std::unique_ptr<RivlonAudioProcessorEditor, Closer> window;

private:
    static constexpr int blockSize = 256;

    static juce::File assetsIn(const juce::File& folder) {
        return AppDataFolder::getProductFolder(product::name, folder).getChildFile("appdata/Assets.qsa");
    }

    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int, bool starting) override { openGestures += starting ? 1 : -1; }
};

} // namespace vispel::test
