/*
 * Draws the current choice over the plain button picture. The text's box depends on the icon's:
 * getTextBounds asks getIconBounds where a right-aligned icon begins and ends the text before it.
 */
#include "widgets/kit/QSListButton.h"

#include "widgets/kit/Images.h"

namespace vispel {

void QSListButton::setStyle(const QSListButtonStyle& newStyle) {
    style = newStyle;
    repaint();
}

void QSListButton::setText(const juce::String& newText) {
    // The text is stored even while it is hidden; only the repaint is saved.
    if (std::exchange(text, newText) != newText && style.showText)
        repaint();
}

void QSListButton::setIcon(const juce::Image& newIcon, int width, int height) {
    // A height of 0 would divide by zero; the ratio of 0 gives the icon a box without width.
    const float aspectRatio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    // Must compare before the two members are overwritten below.
    if (style.showIcon && (icon != newIcon || iconAspectRatio != aspectRatio))
        repaint();
    icon = newIcon;
    iconAspectRatio = aspectRatio;
}

juce::Rectangle<float> QSListButton::getIconBounds() const {
    using Alignment = QSListButtonStyle::IconAlignment;
    const auto bounds = getLocalBounds().toFloat();
    const float height = bounds.getHeight() * style.iconScale;
    // On a button 20 pixels high, scale 0.8 and ratio 2 give a box of 32 by 16.
    auto box = bounds.withSizeKeepingCentre(height * iconAspectRatio, height);
    if (style.iconAlignment == Alignment::left)
        box = box.withX(0);
    else if (style.iconAlignment == Alignment::right)
        box = box.withRightX(bounds.getRight());
    return box + style.iconOffset;
}

juce::Rectangle<float> QSListButton::getTextBounds() const {
    constexpr float gapBeforeIcon = 3;
    // Moving the left and top edges leaves the right and bottom ones in place, so the inset
    // shrinks the box.
    const auto box = getLocalBounds().toFloat().withLeft(style.textInset.x).withTop(style.textInset.y);
    const bool iconFollows =
        style.showIcon && icon.isValid() && style.iconAlignment == QSListButtonStyle::IconAlignment::right;
    return iconFollows ? box.withRight(getIconBounds().getX() - gapBeforeIcon) : box;
}

void QSListButton::paint(juce::Graphics& g) {
    QSButton::paint(g);
    if (style.showText) {
        g.setColour(isPressed() ? style.pressedTextColour : style.textColour);
        g.setFont(style.font);
        constexpr float tightestSqueeze = 0.85f;
        // One line, whose letters may be narrowed to 85 percent before the text is cut short.
        g.drawFittedText(text, getTextBounds().toNearestInt(), style.justification, 1, tightestSqueeze);
    }
    if (style.showIcon)
        drawStretchedImage(g, icon, getIconBounds());
}

} // namespace vispel
