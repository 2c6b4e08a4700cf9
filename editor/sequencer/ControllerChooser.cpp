/*
 * Shows and changes which controller the engine listens to. The engine's own fields hold the
 * choice and the state of a learn: clicks write to them, and refresh reads them back into the
 * switch and the button. Because the engine can change them too, the display relies on being
 * polled. Setup must come first, as it supplies the engine pointer that the handlers and refresh
 * use.
 */
#include "editor/sequencer/ControllerChooser.h"

#include "editor/shared/EditorStyles.h"
#include "engine/PlaybackEngine.h"
#include "widgets/kit/AssetLoading.h"

namespace vispel {

namespace {

// In the order of ControllerTable, because a row number looks up both. A surplus name fails to
// compile, but a missing one would leave a null pointer.
constexpr std::array<const char*, ControllerTable.size()> controllerNames{
    "Mod Wheel", "Breath Ctrl", "Foot Ctrl", "Expression", "Gen Purp 1", "Gen Purp 2", "Gen Purp 3", "Gen Purp 4"};

constexpr int learnSwitchWidth = 48, buttonWidth = 138;

} // namespace

void ControllerChooser::setup(AssetArchive& archive, PlaybackEngine& playbackEngine, juce::Component& popupParent) {
    engine = &playbackEngine;
    learnSwitch.setImages(loadImageFromArchive(archive, "btn_learn_active.png"),
                          loadImageFromArchive(archive, "btn_learn_default.png"), false, this);
    EditorStyles::setUpDropdownButton(controllerButton, archive, buttonWidth, height);
    setUpList(archive, popupParent);
    addChildAndSetID(&learnSwitch, "learnSwitch");
    addChildAndSetID(&controllerButton, "controllerButton");
}

void ControllerChooser::setUpList(AssetArchive& archive, juce::Component& popupParent) {
    QSListStyle listStyle = EditorStyles::makePopupListStyle(archive);
    listStyle.columns = 2;
    listStyle.listButton = &controllerButton;
    controllerList.setup(listStyle, &popupParent, this);

    QSListItemStyle rowStyle = EditorStyles::makeListItemStyle(archive);
    rowStyle.labelStyle.fontHeight = 15;
    rowStyle.labelStyle.font.setHeight(rowStyle.labelStyle.fontHeight);
    for (const char* name : controllerNames)
        controllerList.addItem(std::make_unique<QSListItem>(name, rowStyle));
    controllerList.attachItems();
}

void ControllerChooser::refresh() {
    // The exchange takes the engine's answer once, so an old answer cannot cancel a later request.
    if (engine->learned.exchange(false))
        engine->learnRequest = false;
    learnSwitch.setState(engine->learnRequest);
    refreshControllerList();
}

void ControllerChooser::refreshControllerList() {
    const int controller = engine->modController;
    // shownController starts empty, so the first call goes on to fill in the button whatever the
    // controller is.
    if (std::exchange(shownController, controller) == controller)
        return;

    const int row = controllerRow(controller);
    controllerList.setSelected(row);
    // A learned controller need not be in the table: 7 has no row and reads "CC #7".
    if (row == QSList::noSelection)
        controllerButton.setText("CC #" + juce::String(controller));
}

int ControllerChooser::controllerRow(int controller) {
    const auto row = std::ranges::find(ControllerTable, controller);
    return row == ControllerTable.end() ? QSList::noSelection : static_cast<int>(row - ControllerTable.begin());
}

// The list's bounds include this component's position, so a move has to lead here as well.
void ControllerChooser::resized() {
    learnSwitch.setBounds(getLocalBounds().removeFromLeft(learnSwitchWidth));
    controllerButton.setBounds(getLocalBounds().removeFromRight(buttonWidth));
    // The list is a child of the editor, so this puts it a header's height further up: over its button.
    controllerList.setBounds(juce::Rectangle{32, 0, 180, 117} + getPosition());
}

void ControllerChooser::switchChanged(QSSwitchButton*, bool state) {
    engine->learnRequest = state;
}

void ControllerChooser::listItemSelected(QSList*, QSListItem* item) {
    // A choice from the list also ends a pending learn. The refresh below shows both changes
    // without waiting for a tick.
    engine->learnRequest = false;
    engine->modController = ControllerTable[static_cast<std::size_t>(item->key)];
    refresh();
    controllerList.hide();
}

} // namespace vispel
