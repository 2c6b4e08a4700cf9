#include "widgets/kit/Images.h"

#include "widgets/kit/NinePieceFrame.h"

#include <cstring>
#include <optional>

namespace vispel {
namespace {

// The backdrops are strips of one colour stretched over a whole page. Drawn as images, they would cost a filtered
// read for every pixel of the page; as a fill, almost nothing. Larger images are not worth looking through.
constexpr int largestImageToTestForOneColour = 8192; // Pixels.

/// The colour of every pixel, if they all share one. It runs before every draw of a small image, so it compares the
/// stored bytes and stops at the first pixel that differs, which in most pictures comes early.
std::optional<juce::Colour> onlyColourOf(const juce::Image& image) {
    if (image.getWidth() * image.getHeight() > largestImageToTestForOneColour)
        return std::nullopt;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    const auto pixelBytes = static_cast<std::size_t>(pixels.pixelStride);
    const juce::uint8* const first = pixels.getPixelPointer(0, 0);
    for (int y = 0; y < pixels.height; ++y) {
        const juce::uint8* const line = pixels.getLinePointer(y);
        for (std::size_t x = 0; x < static_cast<std::size_t>(pixels.width); ++x)
            if (std::memcmp(line + x * pixelBytes, first, pixelBytes) != 0)
                return std::nullopt;
    }
    return pixels.getPixelColour(0, 0);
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
