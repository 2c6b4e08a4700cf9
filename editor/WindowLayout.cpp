/*
 * Computes the window's areas in one constructor: the size is raised to a minimum, the height
 * picks a header shape, and the remaining areas are derived from these. Some areas read earlier
 * ones, so the order of the assignments matters.
 */
#include "editor/WindowLayout.h"

#include "editor/shared/EditorStyles.h"

namespace vispel {
namespace {

constexpr int smallestHeight = 335, tallestCompactHeight = 400;
constexpr int margin = 10, popupGap = 2;
constexpr int overlayWidth = 450, overlayTop = 44;

struct HeaderShape {
    int height, logoTop, pianoShift;
};
constexpr HeaderShape normalHeader{64, 17, 0}, compactHeader{48, 11, 2};

} // namespace

WindowLayout::WindowLayout(int windowWidth, int windowHeight)
    : window(std::max(defaultWidth, windowWidth), std::max(smallestHeight, windowHeight)) {
    // A window 400 high gets the 48-pixel header and a page of 352; one of 401 gets 64 and 337.
    const HeaderShape shape = window.getHeight() <= tallestCompactHeight ? compactHeader : normalHeader;
    header = window.withHeight(shape.height);
    page = window.withTrimmedTop(shape.height);

    productLogo = {margin, shape.logoTop, 84, 20};
    makerLogo = {margin, productLogo.getBottom() + 4, 40, 8};
    version = makerLogo.withWidth(productLogo.getWidth()).expanded(0, 1);

    const auto centredInHeader = [&](int x, int width, int height) {
        return juce::Rectangle{x, (shape.height - height) / 2, width, height};
    };
    using EditorStyles::presetBarWidth;
    instrumentButton = centredInHeader(133, instrumentButtonWidth, fieldHeight);
    // The piano is taller than the compact header: (48 - 64) / 2 + 2 puts its top at -6.
    piano = centredInHeader(305, 170, 64).translated(0, shape.pianoShift);
    playSwitch = centredInHeader(508, 32, 32);
    meter = centredInHeader(569, 20, 44);
    tabRow = {600, shape.height - tabHeight, 190, tabHeight};
    presetBar = centredInHeader(window.getRight() - margin - presetBarWidth, presetBarWidth, fieldHeight);

    instrumentPopup = {instrumentButton.getX(), instrumentButton.getBottom() + popupGap, 531, 282};
    // withLeft and withTop keep the right and bottom edges on the window's.
    presetOverlay = window.withLeft(window.getRight() - overlayWidth).withTop(overlayTop);
}

} // namespace vispel
