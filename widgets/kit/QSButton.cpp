/*
 * Shows a push button as a picture, or as a plain box when it has none, and reports a click to the
 * delegate and then to onClick.
 */
#include "widgets/kit/QSButton.h"

#include "widgets/kit/FallbackBox.h"
#include "widgets/kit/Images.h"

namespace vispel {

void QSButton::setImages(const juce::Image& normal, float width, float height, Delegate* newDelegate,
                         const juce::Image& whenPressed) {
    setImage(normal, width, height);
    delegate = newDelegate;
    // A null image keeps the pressed picture from an earlier call.
    if (whenPressed.isValid())
        pressedImage = whenPressed;
}

void QSButton::setImage(const juce::Image& normal, float width, float height) {
    normalImage = normal;
    drawWidth = width;
    drawHeight = height;
}

void QSButton::clicked() {
    // Turns null if the delegate deletes the button, so that onClick is not read from a destroyed
    // object.
    const SafePointer<Component> self{this};
    if (delegate != nullptr)
        delegate->buttonClicked(this);
    if (self != nullptr && onClick)
        std::function{onClick}(this); // A copy, which outlives the button.
}

void QSButton::paint(juce::Graphics& g) {
    if (normalImage.isNull()) {
        paintFallback(g);
        return;
    }
    constexpr float disabledOpacity = 0.3f;
    const bool showsPressedImage = isPressed() && pressedImage.isValid();
    // Disabled wins over pressed: 0.3 when disabled, 0.8 when pressed without a pressed picture,
    // otherwise 1.
    const float opacity = !isEnabled() ? disabledOpacity : isPressed() && !showsPressedImage ? pressedOpacity : 1;
    drawStretchedImage(g, showsPressedImage ? pressedImage : normalImage,
                       getLocalBounds().toFloat().withSizeKeepingCentre(drawWidth, drawHeight), opacity);
}

void QSButton::paintFallback(juce::Graphics& g) {
    const auto fill = isPressed() ? juce::Colour{0x80222222} : fallbackBoxColour;
    drawFallbackBox(g, getLocalBounds(), fill, showText ? "Button" : "", isPressed());
}

} // namespace vispel
