/*
 * Rebuilds a cached image of a component's static parts and draws it stretched over the requested
 * bounds. The backdrop goes in first, then the component tree is walked so that visible
 * QSBackgroundElement children draw themselves on top. Painting only reads the cache, or the
 * fallback image before the first rebuild.
 */
#include "widgets/kit/QSBackground.h"

#include "widgets/kit/Images.h"
#include "widgets/kit/QSBackgroundElement.h"

namespace vispel {
namespace {

void renderBackgroundElements(const juce::Component& parent, juce::Point<int> offset, QSDynamicImage& cache) {
    for (juce::Component* child : parent.getChildren()) {
        if (!child->isVisible())
            continue;
        // Positions add up on the way down: a child at (10, 5) in a parent at (20, 30) has
        // position (30, 35), and origin (60, 70) in cache pixels.
        const auto position = offset + child->getPosition();
        if (auto* element = dynamic_cast<QSBackgroundElement*>(child)) {
            const auto origin = (position * imageScale).toFloat();
            element->renderInto(*child, origin.x, origin.y, &cache);
        }
        // A layer still draws its own element here, but its children are not visited.
        if (dynamic_cast<QSBackgroundLayer*>(child) == nullptr)
            renderBackgroundElements(*child, position, cache);
    }
}

} // namespace

void QSBackground::rebuild(juce::Component& owner, float width, float height) {
    cache.reset(); // First, so that two caches of a whole window are never held at once.
    cache =
        std::make_unique<QSDynamicImage>(static_cast<int>(width * imageScale), static_cast<int>(height * imageScale),
                                         std::make_unique<DefaultPixelFilter>());
    paintBackdrop(width, height);
    renderBackgroundElements(owner, {}, *cache);
}

void QSBackground::paintBackdrop(float width, float height) {
    juce::Graphics g(cache->getImage());
    g.fillAll(fillColour);
    g.addTransform(juce::AffineTransform::scale(imageScale));
    drawStretchedImage(g, backgroundImage, {width, height});
    if (delegate != nullptr)
        delegate->paintBackground(g, width, height);
}

void QSBackground::paint(juce::Graphics& g, juce::Rectangle<float> bounds) const {
    drawStretchedImage(g, getImage(), bounds);
}

} // namespace vispel
