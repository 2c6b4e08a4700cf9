#pragma once

#include "widgets/presets/PresetBarStyle.h"

#include <juce_graphics/juce_graphics.h>

namespace vispel {

/// The compiled-in pictures and fonts, and the drawing that the preset manager's widgets share. Message thread only.
struct PMLook {
    PMLook() = delete;

    struct Frame {
        juce::Image topLeft, top, topRight, left, centre, right, bottomLeft, bottom, bottomRight;
    };

    [[nodiscard]] static PMButtonImages binButton();
    [[nodiscard]] static PMButtonImages saveButton();
    [[nodiscard]] static PMButtonImages saveAsButton();
    [[nodiscard]] static PMButtonImages loadButton();
    [[nodiscard]] static PMButtonImages exportButton();
    [[nodiscard]] static PMButtonImages cancelButton();
    [[nodiscard]] static PMButtonImages dialogSaveButton();
    [[nodiscard]] static PMButtonImages overwriteButton();
    [[nodiscard]] static PMButtonImages deleteButton();

    [[nodiscard]] static juce::Image nameCaption();
    [[nodiscard]] static juce::Image categoryCaption();
    [[nodiscard]] static juce::Image presetCaption();
    [[nodiscard]] static Frame frame();

    [[nodiscard]] static juce::Font regularFont();
    [[nodiscard]] static juce::Font semiBoldFont();

    /// Draws at the nearest whole pixel, since lettering this small blurs anywhere else.
    static void drawCaption(juce::Graphics& g, const juce::Image& caption, juce::Point<float> topLeft);
    /// Dims all that lies behind a dialogue, and draws its box.
    static void drawDialogue(juce::Graphics& g, juce::Rectangle<float> box);
};

} // namespace vispel
