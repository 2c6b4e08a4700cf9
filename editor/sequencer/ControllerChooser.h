#pragma once

#include "widgets/kit/QSList.h"
#include "widgets/kit/QSSwitchButton.h"

#include <optional>

namespace vispel {

class AssetArchive;
class PlaybackEngine;

/// The MIDI controller number of each row of the list.
inline constexpr std::array ControllerTable{1, 2, 4, 11, 16, 17, 18, 19};

/// Picks the controller that modulates the brush: from a list, or by learning the next one that moves.
class ControllerChooser : public juce::Component, private QSSwitchButton::Delegate, private QSList::Delegate {
public:
    static constexpr int width = 196, height = 32;

    void setup(AssetArchive&, PlaybackEngine&, juce::Component& popupParent);

    /// Call on every tick, visible or not. It also ends a learn that the engine has answered.
    void refresh();

    /// The list's row for a controller, or -1.
    [[nodiscard]] static int controllerRow(int controller);

    void resized() override;
    void moved() override { resized(); }
    void visibilityChanged() override { controllerList.hide(); }

private:
    void switchChanged(QSSwitchButton*, bool state) override;
    void listItemSelected(QSList*, QSListItem*) override;

    void setUpList(AssetArchive&, juce::Component& popupParent);
    void refreshControllerList();

    PlaybackEngine* engine = nullptr;
    std::optional<int> shownController;
    QSSwitchButton learnSwitch;
    QSListButton controllerButton;
    QSList controllerList;
};

} // namespace vispel
