/*
 * Draws a button from one of three pictures, or as a plain caption when there is no normal
 * picture. addTo passes its pictures and delegate on to setImages, then takes the button's bounds
 * from the normal picture.
 */
#include "widgets/presets/PMSimpleButton.h"

#include "widgets/kit/Images.h"

namespace vispel {

void PMSimpleButton::setImages(PMButtonImages newImages, Delegate& newDelegate, juce::Point<float> size) {
    images = std::move(newImages);
    delegate = &newDelegate;
    drawSize = size;
    repaint();
}

void PMSimpleButton::addTo(juce::Component& parent, const juce::String& name, PMButtonImages pictures,
                           Delegate& owner) {
    // Measured first, because the pictures are moved away on the next line.
    const auto area = logicalBoundsOf(pictures.normal);
    setImages(std::move(pictures), owner, area.getBottomRight());
    setBounds(area.toNearestInt());
    setName(name);
    parent.addAndMakeVisible(*this);
}

void PMSimpleButton::paint(juce::Graphics& g) {
    if (images.normal.isNull())
        return paintCaption(g);

    auto area = getLocalBounds().toFloat();
    if (drawSize.x > 0 && drawSize.y > 0)
        area = area.withSizeKeepingCentre(drawSize.x, drawSize.y);
    // Disabled is tested before pressed, so a button that is disabled while held down shows its
    // disabled face.
    drawStretchedImage(g, !isEnabled() ? images.disabled : isPressed() ? images.pressed : images.normal, area);
}

void PMSimpleButton::paintCaption(juce::Graphics& g) const {
    constexpr float fontHeight = 14;
    g.fillAll(juce::Colours::black);
    g.setColour(isEnabled() ? juce::Colours::white : juce::Colours::grey);
    g.setFont(fontHeight);
    g.drawText(caption, getLocalBounds(), juce::Justification::centred);
}

} // namespace vispel
