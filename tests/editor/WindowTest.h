/*
 * Turns short test sentences into mouse events on a window and into calls that a host would make.
 * A derived fixture supplies the window and the processor; the helpers look up a control below
 * that root by ID, type, text or child index, and then click where it lies. Since the clicks go
 * through the root, they land on whatever a user would hit there.
 */
#pragma once

#include "editor/sequencer/InstrumentView.h"
#include "tests/support/Mouse.h"

#include <gmock/gmock.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace vispel::test {

/// What a user does with the mouse, and a host behind it, in whichever window a fixture has opened.
/// Texts name controls by their IDs.
class WindowTest : public testing::Test {
protected:
    // JUCE keeps the current modifier keys in a static, so keys held in one test would still be
    // down in the next.
    ~WindowTest() override { holdKeys(0); }

    [[nodiscard]] virtual juce::Component& root() = 0;
    [[nodiscard]] virtual juce::AudioProcessor& hostedProcessor() = 0;

    // Fixtures prepare the processor with this same size, so playBlock() stays within what was
    // announced.
    static constexpr int blockSize = 512;

    // The buffer is taken by value because processBlock() may change it; the audio is thrown away.
    void playBlock(juce::MidiBuffer midi = {}) {
        juce::AudioBuffer<float> audio(2, blockSize);
        hostedProcessor().processBlock(audio, midi);
    }

    [[nodiscard]] juce::MemoryBlock saveState() {
        juce::MemoryBlock state;
        hostedProcessor().getStateInformation(state);
        return state;
    }

    template <typename Type = juce::Component>
    [[nodiscard]] Type& find(const juce::String& id) {
        return findChildWhere<Type>(root(), [&](Type& child) { return child.getComponentID() == id; });
    }

    /// A mouse over whatever lies on top of the middle of `target`.
    [[nodiscard]] Mouse mouseOver(juce::Component& target) {
        // A target that is covered does not get the click. A test that wants to reach it all the
        // same builds Mouse(target) directly.
        return Mouse::over(root(), root().getLocalPoint(&target, target.getLocalBounds().getCentre()));
    }
    void click(juce::Component& target) { mouseOver(target).click(); }
    void click(const juce::String& id) { click(find(id)); }

    /// In a list that is open.
    void clickRow(const juce::String& text) {
        click(findChildWhere<QSListItem>(root(), [&](QSListItem& row) { return row.getText() == text; }));
    }
    // The first click opens the list, and only then is there a row to find. The row's text has to
    // match in full.
    void choose(QSListButton& button, const juce::String& rowText) {
        click(button);
        clickRow(rowText);
    }
    void choose(const juce::String& id, const juce::String& rowText) { choose(find<QSListButton>(id), rowText); }

    // The sign picks the button and the size gives the number of clicks: -3 clicks minus three
    // times, 0 does nothing.
    void step(const juce::String& id, int steps) {
        auto& stepper = find<Stepper>(id);
        for (int i = 0; i < std::abs(steps); ++i)
            click(steps > 0 ? stepper.plusButton : stepper.minusButton);
    }

    // Each value is the index of a QSSwitchButton below tools(), so the order here must follow the
    // order of the children. EditMode and ViewMode are used as indices in the same way.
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
    // The distance is given in beats across and in plot heights down: {1, -0.5} moves one beat to
    // the right and half the plot up. The plot is copied first, so a view that changes during the
    // drag does not alter the scale.
    void drag(const juce::String& view, juce::Point<float> from, juce::Point<float> by) {
        const Plot plot = find<PatternView>(view).getPlot();
        mouseAt(view, from.x, from.y)
            .press()
            .dragBy(by.x * plot.pixelsPerBeat(), by.y * plot.area.getHeight())
            .release();
    }
};

} // namespace vispel::test
