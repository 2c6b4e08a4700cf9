#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vispel {

/// Where everything in the window lies, in its logical pixels.
struct WindowLayout {
    static constexpr int defaultWidth = 1024, defaultHeight = 540;
    static constexpr int fieldHeight = 34, instrumentButtonWidth = 138;
    static constexpr int tabHeight = 40;

    /// A window that is too small for the layout shows its top-left part.
    WindowLayout(int windowWidth, int windowHeight);

    juce::Rectangle<int> window, header, page;
    juce::Rectangle<int> productLogo, makerLogo, version;
    juce::Rectangle<int> instrumentButton, instrumentPopup, piano, playSwitch, meter, tabRow, presetBar;
    juce::Rectangle<int> presetOverlay;
};

} // namespace vispel
