#pragma once

#include "widgets/kit/AssetLoading.h"
#include "widgets/kit/QSList.h"
#include "widgets/presets/PresetBarStyle.h"

#include <span>

/// The fonts and styles that the window and its pages share. Message thread only.
namespace vispel::EditorStyles {

/// The window's timers all tick at this rate.
inline constexpr int refreshIntervalMs = 16;

/// The text of values, readouts and drop-down buttons.
inline const juce::Colour textColour{0xffeeeeee};

[[nodiscard]] juce::Font regularFont(AssetArchive&, float height);
[[nodiscard]] juce::Font semiBoldFont(AssetArchive&, float height);
/// For numbers that change while they are read.
[[nodiscard]] juce::Font readoutFont(AssetArchive&, float height);

[[nodiscard]] QSListItemStyle makeListItemStyle(AssetArchive&);
[[nodiscard]] QSListItemStyle makeSmallListItemStyle(AssetArchive&);
[[nodiscard]] QSListStyle makePopupListStyle(AssetArchive&);
[[nodiscard]] QSLabelStyle makeControlLabelStyle(AssetArchive&);
[[nodiscard]] QSLabelStyle makeSmallLabelStyle(AssetArchive&);

/// The dark field behind buttons, bars and displays, for a logical size.
[[nodiscard]] juce::Image makeFieldImage(AssetArchive&, int width, int height);

/// For a preset bar of `presetBarWidth` by `height`.
inline constexpr int presetBarWidth = 208;
[[nodiscard]] PresetBarStyle makePresetBarStyle(AssetArchive&, int height, float fontHeight);

/// Makes `button` the face of a small drop-down list: a field of that size, the choice on the left, an arrow on the
/// right.
void setUpDropdownButton(QSListButton& button, AssetArchive&, int width, int height);

/// Makes `list` a popup in `popupParent` that `button` opens, with one small row for each name. `buttonTexts`, if
/// there are any, are what the button shows for the rows.
void setUpDropdownList(QSList& list, QSListButton& button, AssetArchive&, juce::Component& popupParent,
                       QSList::Delegate&, std::span<const char* const> names,
                       std::span<const char* const> buttonTexts = {});

} // namespace vispel::EditorStyles
