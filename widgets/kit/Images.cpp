#include "widgets/kit/Images.h"

#include "widgets/kit/NinePieceFrame.h"

namespace vispel {

juce::Rectangle<float> logicalBoundsOf(const juce::Image& image) {
    return image.getBounds().toFloat() / imageScale;
}

void drawStretchedImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> bounds, float opacity) {
    if (image.isNull() || bounds.isEmpty())
        return;
    const juce::Graphics::ScopedSaveState saved(g);
    g.setOpacity(opacity);
    g.drawImage(image, bounds);
}

void drawRotatedImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> bounds, float opacity,
                      float angleRadians) {
    if (image.isNull())
        return;
    const auto source = image.getBounds().toFloat();
    g.setOpacity(opacity);
    g.drawImageTransformed(image,
                           juce::AffineTransform::rotation(angleRadians, source.getCentreX(), source.getCentreY())
                               .scaled(bounds.getWidth() / source.getWidth())
                               .translated(bounds.getPosition()));
}

juce::Image stretchNinePatchImage(const juce::Image& source, int width, int height) {
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    juce::Image stretched(juce::Image::ARGB, width * imageScale, height * imageScale, true);
    juce::Graphics g(stretched);
    g.addTransform(juce::AffineTransform::scale(imageScale));
    NinePieceFrame(source).draw(g, juce::Rectangle{width, height}.toFloat());
    return stretched;
}

} // namespace vispel
