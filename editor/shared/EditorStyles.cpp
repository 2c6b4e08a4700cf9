/*
 * Builds fonts, list, label and preset bar styles from the images and fonts in an asset archive,
 * so that pages get the same look from one place. Small private helpers hold what the variants
 * share, and the public functions mostly add a size. The two drop-down functions go further and
 * configure widgets that the caller owns: one gives the button its face, the other fills the list
 * and ties it to that button.
 */
#include "editor/shared/EditorStyles.h"

#include "widgets/kit/Images.h"

namespace vispel::EditorStyles {
namespace {

// The list styles differ in nothing but the height given here. It goes in twice, as a number and
// within the font, and one parameter keeps the two equal.
QSListItemStyle makeRowStyle(AssetArchive& archive, float fontHeight) {
    QSListItemStyle row;
    row.labelStyle = QSLabelStyle(juce::Colours::white, fontHeight, semiBoldFont(archive, fontHeight));
    row.labelStyle.placement = QSPlacement::left;
    row.labelStyle.textColour = juce::Colour{0xffa0a0a0};
    return row;
}

/// The height is in cache pixels.
QSLabelStyle makeLabelStyle(AssetArchive& archive, float fontHeight) {
    return QSLabelStyle(textColour, fontHeight, regularFont(archive, fontHeight));
}

// One image serves both the pressed and the disabled state, so it is loaded once and handed over
// twice.
PMButtonImages loadArrowImages(AssetArchive& archive, const char* normal, const char* otherwise) {
    const juce::Image pressedOrDisabled = loadImageFromArchive(archive, otherwise);
    return {loadImageFromArchive(archive, normal), pressedOrDisabled, pressedOrDisabled};
}

} // namespace

// The archive's font comes without the wanted size, so this function and its two siblings each set
// the height on the result.
juce::Font regularFont(AssetArchive& archive, float height) {
    return loadFontFromArchive(archive, "overpass-regular.ttf").withHeight(height);
}

juce::Font semiBoldFont(AssetArchive& archive, float height) {
    return loadFontFromArchive(archive, "overpass-semibold.ttf").withHeight(height);
}

juce::Font readoutFont(AssetArchive& archive, float height) {
    return loadFontFromArchive(archive, "RobotoMono-Regular.ttf").withHeight(height);
}

QSListItemStyle makeListItemStyle(AssetArchive& archive) {
    // Ordinary rows use 18 and the small ones below 14; drop-down lists take the small kind.
    return makeRowStyle(archive, 18);
}

QSListItemStyle makeSmallListItemStyle(AssetArchive& archive) {
    return makeRowStyle(archive, 14);
}

QSListStyle makePopupListStyle(AssetArchive& archive) {
    QSListStyle style;
    style.frameImage = loadImageFromArchive(archive, "popup-bg.png");
    style.rowGap = 5;
    style.plateColour = juce::Colour{0x33000000};
    return style;
}

// The 30 here and the 26 below are cache pixels, unlike the row heights, so the two kinds of
// number should not be compared directly.
QSLabelStyle makeControlLabelStyle(AssetArchive& archive) {
    return makeLabelStyle(archive, 30);
}

QSLabelStyle makeSmallLabelStyle(AssetArchive& archive) {
    return makeLabelStyle(archive, 26);
}

juce::Image makeFieldImage(AssetArchive& archive, int width, int height) {
    // A nine-patch keeps its corners unscaled while the middle stretches, so one source image fits
    // fields of any proportions.
    return stretchNinePatchImage(loadImageFromArchive(archive, "component-bg.png"), width, height);
}

// Only the height varies: the background is made for presetBarWidth, so a bar of another width
// would need another image. The name's colour differs between valid and invalid in opacity alone,
// 0.9 against 0.5.
PresetBarStyle makePresetBarStyle(AssetArchive& archive, int height, float fontHeight) {
    return {.font = semiBoldFont(archive, fontHeight),
            .fontSize = fontHeight,
            .background = makeFieldImage(archive, presetBarWidth, height),
            .validColour = juce::Colours::white.withAlpha(0.9f),
            .invalidColour = juce::Colours::white.withAlpha(0.5f),
            .previousImages = loadArrowImages(archive, "btn_left_default.png", "btn_left_hover.png"),
            .nextImages = loadArrowImages(archive, "btn_right_default.png", "btn_right_hover.png"),
            .arrowSize = {24, 32}};
}

void setUpDropdownButton(QSListButton& button, AssetArchive& archive, int width, int height) {
    button.setStyle({.textColour = textColour,
                     .font = semiBoldFont(archive, 15),
                     .justification = juce::Justification::centredLeft,
                     .textInset = {10, 0},
                     .showIcon = true,
                     .iconScale = 0.25f,
                     .iconAlignment = QSListButtonStyle::IconAlignment::right,
                     .iconOffset = {-8, 0}});
    // The field image is made for the same width and height that are passed along with it, so both
    // must change together.
    button.setImage(makeFieldImage(archive, width, height), static_cast<float>(width), static_cast<float>(height));
    button.setIcon(loadImageFromArchive(archive, "btn_dropdown__active.png"), 7, 7);
}

void setUpDropdownList(QSList& list, QSListButton& button, AssetArchive& archive, juce::Component& popupParent,
                       QSList::Delegate& delegate, std::span<const char* const> names,
                       std::span<const char* const> buttonTexts) {
    QSListStyle style = makePopupListStyle(archive);
    // The button has to be in the style before setup receives it, since this is what links the
    // list to its button.
    style.listButton = &button;
    list.setup(style, &popupParent, &delegate);

    const QSListItemStyle rowStyle = makeSmallListItemStyle(archive);
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto row = std::make_unique<QSListItem>(names[i], rowStyle);
        // The texts may be fewer than the names, or absent: with three names and two texts, the
        // third row gets no button text of its own.
        if (i < buttonTexts.size())
            row->setButtonText(buttonTexts[i]);
        // The list takes ownership, so the row must be complete by now; the local pointer is null
        // afterwards.
        list.addItem(std::move(row));
    }
    // Runs once, after the loop has added all the rows.
    list.attachItems();
}

} // namespace vispel::EditorStyles
