/*
 * Turns vertical drags into a position, kept as a share of the reference component's height, and
 * reports it to the delegate. Call `setup` first, then `placeAt` to give the handle its bounds.
 */
#include "widgets/kit/Resizer.h"

#include "widgets/kit/Images.h"

namespace vispel {

void Resizer::setup(const juce::Image& whenIdle, const juce::Image& whenDragged, juce::Component* newReference,
                    Delegate* newDelegate, float initialPosition, float lowest, float highest, float newTopOffset) {
    idleImage = whenIdle;
    dragImage = whenDragged;
    reference = newReference;
    delegate = newDelegate;
    position = initialPosition;
    minimum = lowest;
    maximum = highest;
    topOffset = newTopOffset;
}

float Resizer::referenceHeight() const {
    return reference != nullptr ? static_cast<float>(reference->getHeight()) : 0;
}

void Resizer::placeAt(float x) {
    // With a reference 400 pixels high, a position of 0.25 and an offset of 10, the top lies at
    // 110.
    const juce::Point corner{x, referenceHeight() * position + topOffset};
    const juce::Rectangle size{dragImage.getWidth() / imageScale, dragImage.getHeight() / imageScale};
    setBounds(size.withPosition(corner.toInt()));
}

void Resizer::draggedBy(juce::Point<float> distance) {
    // Without a reference, or with one of no height, the division below would have no meaning.
    if (referenceHeight() == 0)
        return;
    // Not std::clamp, which is undefined for limits the wrong way round: here the maximum wins.
    position = std::min(std::max(position + distance.y / referenceHeight(), minimum), maximum);
    // Told after each drag step, even at a limit. The handle is not moved here; that takes another
    // `placeAt`.
    if (delegate != nullptr)
        delegate->resizerDragged(position);
}

void Resizer::paint(juce::Graphics& g) {
    drawStretchedImage(g, isDragging() ? dragImage : idleImage, getLocalBounds().toFloat());
}

} // namespace vispel
