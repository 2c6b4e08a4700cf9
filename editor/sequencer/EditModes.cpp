/*
 * Keeps the user's choices apart from the keys held at the last poll, and shows the two combined.
 * Each tick pollModifiers updates the key state and the buttons, while clicks arrive through
 * switchChanged and parameterValueChanged, which store the choice and then notify the change
 * delegate. The views read the combined state, whereas getSettings returns the choices alone. The
 * horizontal and vertical switches have no key, so their own state is the stored choice.
 */
#include "editor/sequencer/EditModes.h"

#include "widgets/kit/AssetLoading.h"
#include "widgets/kit/Images.h"

namespace vispel {

namespace {

constexpr int buttonSize = 32, groupWidth = 80, snapGroupX = 88;

struct ToolDescription {
    const char *defaultImage, *activeImage;
    float gap;
    HelpBubble::Help help;
};

/// By edit mode. The help names the keys as Windows and Linux keyboards have them.
constexpr std::array<ToolDescription, 3> toolDescriptions{{
    {"btn_move_default.png", "btn_move_active.png", -3, {"Drag", 60}},
    {"btn_add_default.png", "btn_add_active.png", -3, {"Add (Ctrl)", 100}},
    {"btn_remove_default.png", "btn_remove_active.png", 0, {"Remove (Ctrl+shift)", 150}},
}};

} // namespace

void EditModes::setup(AssetArchive& archive, ChangeDelegate* newDelegate) {
    changeDelegate = newDelegate;
    background = stretchNinePatchImage(loadImageFromArchive(archive, "btn_snap_bg.png"), groupWidth, buttonSize);
    tooltip.setup(archive);
    setUpToolButtons(archive);

    const auto addSwitch = [&](QSSwitchButton& button, const char* onImage, const char* offImage) {
        button.setImages(loadImageFromArchive(archive, onImage), loadImageFromArchive(archive, offImage), false, this);
        addAndMakeVisible(button);
    };
    addSwitch(horizontalSwitch, "btn_snap_horiz_active.png", "btn_snap_horiz_default.png");
    addSwitch(snapSwitch, "btn_snap_magnet_active.png", "btn_snap_magnet_default.png");
    addSwitch(verticalSwitch, "btn_snap_vertical_active.png", "btn_snap_vertical_default.png");
    addSwitch(fineSwitch, "btn_fine_active.png", "btn_fine_default.png");
    // Comes last because it sets the state of the switches prepared above.
    setSettings({});
}

void EditModes::setUpToolButtons(AssetArchive& archive) {
    constexpr float toolWidth = 26;
    // Buttons are added in the order of EditMode, as their index is later cast to a mode and back.
    for (const ToolDescription& description : toolDescriptions)
        toolButtons.addButton(loadImageFromArchive(archive, description.defaultImage),
                              loadImageFromArchive(archive, description.activeImage), {}, toolWidth, buttonSize,
                              description.gap);
    toolButtons.setDelegate(this);
    // This object is the group's delegate and its handlers ignore the index, so a fixed 0 will do.
    toolButtons.setParameterIndex(0);
    toolButtons.mouseDelegate = this;
    addAndMakeVisible(toolButtons);
}

void EditModes::pollModifiers() {
    const auto keys = juce::ModifierKeys::getCurrentModifiersRealtime();

    // The switch is set only when the key changes. altHeld already has its new value on the next
    // line, so a fine choice of true shows as off while Alt is down.
    if (std::exchange(altHeld, keys.isAltDown()) != keys.isAltDown())
        fineSwitch.setState(fineChoice != altHeld);

    // Shift together with Ctrl selects the remove tool, so it must not invert snapping as well.
    const bool shiftAlone = keys.isShiftDown() && !keys.isCtrlDown();
    if (std::exchange(shiftHeld, shiftAlone) != shiftAlone)
        snapSwitch.setState(snapChoice != shiftHeld);

    // Cleared on every poll, so that releasing Ctrl brings back the chosen tool.
    heldTool.reset();
    if (keys.isCtrlDown())
        heldTool = keys.isShiftDown() ? EditMode::remove : EditMode::add;
    toolButtons.updateFromDelegate(false);
}

// Snap and fine come from the stored choices, since a held key may have inverted their switches.
ToolSettings EditModes::getSettings() const {
    return {.tool = tool,
            .horizontalDragging = isHorizontalDragging(),
            .snapToGrid = snapChoice,
            .verticalDragging = isVerticalDragging(),
            .fine = fineChoice};
}

void EditModes::setSettings(const ToolSettings& settings) {
    setTool(settings.tool);
    snapChoice = settings.snapToGrid;
    fineChoice = settings.fine;
    horizontalSwitch.setState(settings.horizontalDragging);
    // Settings may arrive while Shift is down, so the switch has to show the inverted choice at
    // once, because the poll acts only on a change of key.
    snapSwitch.setState(snapChoice != shiftHeld);
    verticalSwitch.setState(settings.verticalDragging);
    fineSwitch.setState(fineChoice != altHeld);
}

// While Ctrl is held the new tool is stored, but getEditMode goes on answering with the held one.
void EditModes::setTool(EditMode newTool) {
    tool = newTool;
    toolButtons.syncSelectedIndex();
}

// The left button uses the held tool, or else the chosen one. The right button swaps add and
// remove under a held key: Ctrl gives remove, Ctrl with Shift gives add. With no key held it adds
// when the chosen tool is drag, and otherwise does the same as the left button.
EditMode EditModes::getEditMode(bool rightButton) const {
    if (!rightButton)
        return heldTool.value_or(tool);
    if (heldTool)
        return heldTool == EditMode::add ? EditMode::remove : EditMode::add;
    return tool == EditMode::drag ? EditMode::add : tool;
}

void EditModes::paint(juce::Graphics& g) {
    for (const int x : {0, snapGroupX})
        drawStretchedImage(g, background, juce::Rectangle{x, 0, groupWidth, buttonSize}.toFloat());
}

void EditModes::resized() {
    // The pitch is smaller than the 32 pixel buttons, so neighbouring switches overlap by 7
    // pixels.
    constexpr int toolInset = 3, switchPitch = 25;
    const juce::Rectangle button{buttonSize, buttonSize};
    toolButtons.setBounds(button.withWidth(groupWidth).reduced(toolInset, 0));
    horizontalSwitch.setBounds(button.withX(snapGroupX));
    snapSwitch.setBounds(button.withX(snapGroupX + switchPitch));
    verticalSwitch.setBounds(button.withX(snapGroupX + 2 * switchPitch));
    fineSwitch.setBounds(button.withRightX(getWidth()));
}

void EditModes::switchChanged(QSSwitchButton* button, bool state) {
    // While its key is held a switch shows the opposite of the choice, and a click turns the choice over either way.
    if (button == &fineSwitch)
        fineChoice = state != altHeld;
    else if (button == &snapSwitch)
        snapChoice = state != shiftHeld;
    // Also reached for the horizontal and vertical switches, which need no copy of their state.
    reportChange();
}

void EditModes::switchMouseEntered(QSSwitchButton* button) {
    if (button == &horizontalSwitch)
        tooltip.showAbove(*button, {"Horizontal dragging", 150});
    else if (button == &verticalSwitch)
        tooltip.showAbove(*button, {"Vertical dragging", 150});
    else if (button == &snapSwitch)
        tooltip.showAbove(*button, {"Snap to Grid (shift)", 150});
    else
        tooltip.showAbove(*button, {"(Alt)", 70});
}

// A click made while Ctrl is held changes the stored tool, which takes effect when the key is
// released.
void EditModes::parameterValueChanged(QSParameterComponent*, int, float) {
    tool = static_cast<EditMode>(toolButtons.getSelectedIndex());
    reportChange();
}

// Reports the tool in effect, not the chosen one, so the group can display a held key's tool.
float EditModes::getParameterValue(int) {
    return toolButtons.getValueOfIndex(static_cast<int>(getEditMode(false)));
}

void EditModes::radioMouseEnter(QSRadioButtons* group, int index) {
    // Over the button itself: centred over the whole group, the widest bubble reaches the page tabs.
    if (juce::Component* button = group->getChildComponent(index))
        tooltip.showAbove(*button, toolDescriptions[static_cast<std::size_t>(index)].help);
}

void EditModes::reportChange() {
    if (changeDelegate != nullptr)
        changeDelegate->editModeChanged();
}

} // namespace vispel
