/*
 * Drives the tool bar of an opened sequencer page and checks what held modifier keys, the right
 * button and hovering do. The key tests hold keys, tick, and then ask the tool bar which tool or
 * switch state is in force. Held keys change that answer and the button shown as selected, while
 * the stored view settings must stay as they were.
 */
#include "tests/editor/sequencer/OpenPage.h"

namespace vispel::test {
namespace {

using EditTools = OpenPage;

constexpr int ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier,
              alt = juce::ModifierKeys::altModifier;

TEST_F(EditTools, HeldKeysAndTheRightButtonChooseTheTool) {
    constexpr auto move = EditMode::drag, add = EditMode::add, remove = EditMode::remove;
    // The rows share one page and build on each other: the second holds ctrl and shift, and the
    // next two let them go one at a time.
    const struct {
        const char* name;
        EditMode chosen;
        int keys;
        EditMode left, right;
    } cases[] = {
        {"drag", move, 0, move, add},
        {"ctrl and shift", move, ctrl | shift, remove, add},
        {"shift let go", move, ctrl, add, remove},
        {"ctrl let go", move, 0, move, add},
        {"add", add, 0, add, add},
        {"remove", remove, shift, remove, remove},
    };
    for (const auto& row : cases) {
        chooseTool(row.chosen);
        const auto stored = engine.getViewSettings();
        holdKeys(row.keys);
        tick();
        EXPECT_EQ(tools().getEditMode(false), row.left) << row.name;
        EXPECT_EQ(tools().getEditMode(true), row.right) << row.name;
        // A button index is compared with an enum value here, so the radio buttons must stand in
        // the order of EditMode.
        EXPECT_EQ(findChild<QSRadioButtons>(tools()).getSelectedIndex(), static_cast<int>(row.left)) << row.name;
        EXPECT_EQ(engine.getViewSettings(), stored) << row.name;
    }
}

TEST_F(EditTools, ARightClickAddsWithTheDragTool) {
    mouseAt("strokeView", 1, 0.5f).holding(juce::ModifierKeys::rightButtonModifier).click();
    // Five includes the new stroke, so the test relies on the slot opening with four.
    EXPECT_EQ(events().getNodes().size(), 5u);
}

// Shift inverts snap, which starts off. With ctrl as well it means the remove tool, so snap keeps
// its own state. Alt inverts fine, which is switched on first and therefore reads false.
TEST_F(EditTools, HeldKeysInvertSnapAndFine) {
    const struct {
        int keys;
        bool snap, fine;
    } cases[] = {{shift, true, true}, {shift | ctrl, false, true}, {alt, false, false}, {0, false, true}};

    toggle(ToolSwitch::fine);
    for (const auto& row : cases) {
        holdKeys(row.keys);
        tick();
        EXPECT_EQ(tools().isSnapToGrid(), row.snap) << row.keys;
        EXPECT_EQ(tools().isFine(), row.fine) << row.keys;
    }
}

TEST_F(EditTools, HoveringShowsHelpAboveTheControl) {
    const std::pair<juce::Component*, const char*> cases[] = {
        {&findChild<QSRadioButtons::RadioButton>(tools(), 2), "Remove (Ctrl+shift)"},
        {&findChild<QSRadioButtons::RadioButton>(tools(), 1), "Add (Ctrl)"},
        {&findChild<QSSwitchButton>(tools(), 1), "Snap to Grid (shift)"},
        {&findChild<QSSwitchButton>(tools(), 3), "(Alt)"},
        {&findChild<QSSwitchButton>(find("viewSwitchers"), 2), "One-Shots 2"},
    };
    for (const auto& [control, text] : cases) {
        Mouse(*control).enter();
        auto& bubble = findChildWhere<QSTooltip>(window, [](QSTooltip& tooltip) { return tooltip.shown; });
        EXPECT_EQ(bubble.getText(), text);
        EXPECT_EQ(bubble.getScreenBounds().getBottom(), control->getScreenY() - 10) << text;
        Mouse(*control).exit();
        // The same bubble is asked again after the pointer has left, so it has to be hidden then
        // and not deleted.
        EXPECT_FALSE(bubble.shown) << text;
    }
}

} // namespace
} // namespace vispel::test
