/*
 * Hands out the preset manager's compiled-in pictures and fonts, and draws the parts its dialogues
 * have in common. Button pictures come in sets of normal, pressed and disabled. Each getter names
 * its resource directly through a macro that adds the suffixes for data and size, and `picture` or
 * `font` then decodes the bytes.
 */
#include "widgets/presets/PMLook.h"

#include "widgets/kit/AssetLoading.h"
#include "widgets/kit/Images.h"

#include <PresetManagerData.h>

namespace vispel {
namespace {

juce::Image picture(const char* data, int size) {
    // JUCE's cache shares a decoded picture between callers, so asking for the same one again need
    // not decode it again.
    return juce::ImageCache::getFromMemory(data, size);
}

juce::Font font(const char* data, int size) {
    return decodeFont(asBytes(data, static_cast<std::size_t>(size)));
}

/// For the buttons that are never disabled, and so have no picture for it.
PMButtonImages alwaysEnabled(const juce::Image& normal, const juce::Image& pressed) {
    // The third place is the disabled picture.
    return {normal, pressed, normal};
}

} // namespace

// Naming each file in code, rather than looking it up, turns a missing one into a build error.
#define VISPEL_PICTURE(name) picture(PresetManagerData::name##_png, PresetManagerData::name##_pngSize)

PMButtonImages PMLook::binButton() {
    return alwaysEnabled(VISPEL_PICTURE(bin_dim), VISPEL_PICTURE(bin_bright));
}

PMButtonImages PMLook::saveButton() {
    // Has a disabled picture of its own, because `PMPanel` disables Save for items that are not
    // the user's.
    return {VISPEL_PICTURE(save), VISPEL_PICTURE(save_pressed), VISPEL_PICTURE(save_disabled)};
}

PMButtonImages PMLook::saveAsButton() {
    return alwaysEnabled(VISPEL_PICTURE(save_as), VISPEL_PICTURE(save_as_pressed));
}

PMButtonImages PMLook::loadButton() {
    return alwaysEnabled(VISPEL_PICTURE(load), VISPEL_PICTURE(load_pressed));
}

PMButtonImages PMLook::exportButton() {
    // `export` is a keyword, but it is pasted into a longer identifier such as `export_png` before
    // the compiler sees it as one. The same goes for `delete` below.
    return alwaysEnabled(VISPEL_PICTURE(export), VISPEL_PICTURE(export_pressed));
}

PMButtonImages PMLook::cancelButton() {
    return alwaysEnabled(VISPEL_PICTURE(cancel), VISPEL_PICTURE(cancel_pressed));
}

PMButtonImages PMLook::dialogSaveButton() {
    return {VISPEL_PICTURE(dialog_save), VISPEL_PICTURE(dialog_save_pressed), VISPEL_PICTURE(dialog_save_disabled)};
}

PMButtonImages PMLook::overwriteButton() {
    // Needs no disabled picture: `PMSaveAs` hides this button instead of disabling it.
    return alwaysEnabled(VISPEL_PICTURE(overwrite), VISPEL_PICTURE(overwrite_pressed));
}

PMButtonImages PMLook::deleteButton() {
    return alwaysEnabled(VISPEL_PICTURE(delete), VISPEL_PICTURE(delete_pressed));
}

juce::Image PMLook::nameCaption() {
    return VISPEL_PICTURE(name_caption);
}

juce::Image PMLook::categoryCaption() {
    return VISPEL_PICTURE(category_caption);
}

juce::Image PMLook::presetCaption() {
    return VISPEL_PICTURE(preset_caption);
}

PMLook::Frame PMLook::frame() {
    // Row by row from the top left, in the order of the members of `Frame`. All nine have the same
    // type, so a swapped pair would still compile.
    return {VISPEL_PICTURE(frame_top_left),    VISPEL_PICTURE(frame_top),    VISPEL_PICTURE(frame_top_right),
            VISPEL_PICTURE(frame_left),        VISPEL_PICTURE(frame_centre), VISPEL_PICTURE(frame_right),
            VISPEL_PICTURE(frame_bottom_left), VISPEL_PICTURE(frame_bottom), VISPEL_PICTURE(frame_bottom_right)};
}

#undef VISPEL_PICTURE

juce::Font PMLook::regularFont() {
    return font(PresetManagerData::overpassregular_ttf, PresetManagerData::overpassregular_ttfSize);
}

juce::Font PMLook::semiBoldFont() {
    // The widgets here choose their own size with `withHeight`.
    return font(PresetManagerData::overpasssemibold_ttf, PresetManagerData::overpasssemibold_ttfSize);
}

void PMLook::drawCaption(juce::Graphics& g, const juce::Image& caption, juce::Point<float> topLeft) {
    // Only the offset is rounded: a top edge at 129.4 moves to 129.
    drawStretchedImage(g, caption, logicalBoundsOf(caption) + topLeft.roundToInt().toFloat());
}

void PMLook::drawDialogue(juce::Graphics& g, juce::Rectangle<float> box) {
    constexpr float cornerRadius = 4;
    // Covers the whole clip region with black at two thirds opacity. It must come before the box,
    // which would be dimmed too if it were drawn first.
    g.fillAll(juce::Colour{0xaa000000});
    g.setColour(juce::Colour{0xff333333});
    g.fillRoundedRectangle(box, cornerRadius);
}

} // namespace vispel
