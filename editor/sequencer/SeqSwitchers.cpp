/*
 * Lights one of three image switches for the selected view mode and passes clicks to a delegate. A
 * button's place in its array, the row in the description table and the numeric value of the mode
 * are one and the same index, so the three orders must agree. setup has to run before the switches
 * can show, since it loads their images and adds them as children.
 */
#include "editor/sequencer/SeqSwitchers.h"

#include "widgets/kit/AssetLoading.h"
#include "widgets/kit/Images.h"

#include <cstdio>

namespace vispel {

namespace {

struct SwitchDescription {
    const char *activeImage, *defaultImage;
    int x, width;
    HelpBubble::Help help;
};

/// By view mode.
constexpr std::array<SwitchDescription, 3> descriptions{{
    {"btn_viewmode_strokes_active.png", "btn_viewmode_strokes_default.png", 3, 33, {"Strokes", 60}},
    {"btn_viewmode_oneshot1_active.png", "btn_viewmode_oneshot1_default.png", 39, 27, {"One-Shots 1", 90}},
    {"btn_viewmode_oneshot2_active.png", "btn_viewmode_oneshot2_default.png", 66, 30, {"One-Shots 2", 90}},
}};

} // namespace

void SeqSwitchers::Delegate::viewModeChanged(ViewMode mode) {
    std::printf("Please implement %i\n", static_cast<int>(mode));
}

void SeqSwitchers::setup(AssetArchive& archive, Delegate* newDelegate) {
    delegate = newDelegate;
    backdropImage = loadImageFromArchive(archive, "btn_viewmode_bg.png");
    tooltip.setup(archive);

    for (QSSwitchButton& button : switches) {
        // indexOf subtracts pointers, so it holds just for elements of the switches array.
        const SwitchDescription& description = descriptions[indexOf(&button)];
        button.pressedImage = loadImageFromArchive(archive, description.activeImage);
        button.setImages(button.pressedImage, loadImageFromArchive(archive, description.defaultImage), false, this);
        addAndMakeVisible(button);
    }
    setSelected(ViewMode::strokes);
}

void SeqSwitchers::setSelected(ViewMode mode) {
    selectedView = mode;
    for (QSSwitchButton& button : switches)
        button.setState(indexOf(&button) == static_cast<std::size_t>(mode));
}

void SeqSwitchers::paint(juce::Graphics& g) {
    drawStretchedImage(g, backdropImage, getLocalBounds().toFloat());
}

void SeqSwitchers::resized() {
    for (QSSwitchButton& button : switches) {
        const SwitchDescription& description = descriptions[indexOf(&button)];
        // The second and third switches touch, as 39 + 27 is 66, while 3 + 33 leaves a gap of
        // three pixels after the first.
        button.setBounds(description.x, 0, description.width, getHeight());
    }
}

// The new state is ignored: a click on the lit switch selects it again, so it cannot go dark. The
// selection is updated first, so a delegate that asks getSelected gets the new mode.
void SeqSwitchers::switchChanged(QSSwitchButton* button, bool) {
    setSelected(static_cast<ViewMode>(indexOf(button)));
    if (delegate != nullptr)
        delegate->viewModeChanged(selectedView);
}

void SeqSwitchers::switchMouseEntered(QSSwitchButton* button) {
    tooltip.showAbove(*button, descriptions[indexOf(button)].help);
}

} // namespace vispel
