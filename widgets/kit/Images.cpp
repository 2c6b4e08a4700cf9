#include "widgets/kit/Images.h"

#include "widgets/kit/NinePieceFrame.h"

#include <optional>

namespace vispel {
namespace {

// The backdrops are strips of one colour stretched over a whole page. Drawn as images, they would cost a filtered
// read for every pixel of the page; as a fill, almost nothing. Larger images are not worth looking through.
constexpr int largestImageToTestForOneColour = 8192; // Pixels.

/// The colour of every pixel, if they all share one.
std::optional<juce::Colour> onlyColourOf(const juce::Image& image) {
    if (image.getWidth() * image.getHeight() > largestImageToTestForOneColour)
        return std::nullopt;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    const juce::Colour first = pixels.getPixelColour(0, 0);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour(x, y) != first)
                return std::nullopt;
    return first;
}

} // namespace

juce::Rectangle<float> logicalBoundsOf(const juce::Image& image) {
    return image.getBounds().toFloat() / imageScale;
}

void drawStretchedImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> bounds, float opacity) {
    if (image.isNull() || bounds.isEmpty())
        return;
    const juce::Graphics::ScopedSaveState saved(g);
    if (const auto colour = onlyColourOf(image)) {
        g.setColour(colour->withMultipliedAlpha(opacity));
        g.fillRect(bounds);
        return;
    }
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
