/*
 * Draws a widget's fixed image and label into a shared cache image. renderInto passes the widget's
 * size and origin to the three drawing steps, and getLabelBounds places the label's box beside the
 * widget.
 */
#include "widgets/kit/QSBackgroundElement.h"

#include "widgets/kit/Images.h"
#include "widgets/kit/QSDynamicImage.h"

namespace vispel {
namespace {

constexpr float labelLeading = 5;

/// Keeps the text against the side of its box that faces the widget.
juce::Justification justificationFor(QSPlacement placement) {
    using J = juce::Justification;
    // Indexed by the numeric value of the placement, so the order here must follow QSPlacement.
    constexpr std::array byPlacement{J::centredBottom, J::centredLeft, J::centredTop, J::centredRight, J::bottomLeft,
                                     J::bottomRight,   J::topLeft,     J::topRight,   J::centred};
    return byPlacement[static_cast<std::size_t>(placement)];
}

} // namespace

void QSBackgroundElement::setContent(const juce::Image& newImage, const juce::String& newLabel,
                                     const QSLabelStyle& newStyle) {
    // Goes through the virtual setImage, so that an override receives this image too.
    setImage(newImage);
    label = newLabel;
    style = newStyle;
}

void QSBackgroundElement::setImage(const juce::Image& newImage) {
    image = newImage;
}

void QSBackgroundElement::renderInto(juce::Component& self, float x, float y, QSDynamicImage* cache) {
    juce::Graphics g(cache->getImage());
    // Its position is relative to the direct parent, so drawImage and getLabelBounds replace it
    // with the origin in the cache.
    const auto area = (self.getBounds() * imageScale).toFloat();
    drawImage(g, area, {x, y});
    drawExtra(g, area, {x, y});
    drawLabel(g, area, {x, y});
}

void QSBackgroundElement::drawImage(juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> origin) {
    // At origin (100, 60), a 40 by 20 widget has its centre at (120, 70); a 30 by 30 image without
    // an offset then starts at (105, 55), above the widget's top edge.
    const auto centre = area.withPosition(origin).getCentre() + imageOffset;
    drawStretchedImage(g, image, image.getBounds().toFloat().withCentre(centre));
}

void QSBackgroundElement::drawLabel(juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> origin) {
    if (label.isEmpty())
        return;
    g.setFont(style.font);
    g.setColour(style.textColour);
    g.drawText(label, getLabelBounds(area, origin), justificationFor(style.placement));
}

juce::Rectangle<float> QSBackgroundElement::getLabelBounds(juce::Rectangle<float> area,
                                                           juce::Point<float> origin) const {
    if (label.isEmpty())
        return {};
    const juce::Rectangle box{style.font.getStringWidthFloat(label), style.fontHeight + labelLeading};
    const auto widget = area.withPosition(origin);
    auto beside = placeBeside(box, widget, style.placement);

    const auto side = directionOf(style.placement);
    // For a box 30 wide, side.x = 1 moves it 30 to the left, and side.x = -1 moves it 30 to the
    // right.
    if (side.x != 0 && side.y != 0) // At a corner the label ends with the widget instead of starting there.
        beside.translate(-side.x * box.getWidth(), 0);
    return beside + style.labelOffset;
}

} // namespace vispel
