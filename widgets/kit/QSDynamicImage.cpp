/*
 * Gives direct access to the pixels of an image through bitmap data that stays open as long as the
 * object. Reads and writes go through pixelAt, which clamps the coordinates.
 */
#include "widgets/kit/QSDynamicImage.h"

namespace vispel {

// With a width of 0, pixelAt would clamp to an upper bound of -1, below its lower bound, hence the
// minimum of 1.
QSDynamicImage::QSDynamicImage(int width, int height, std::unique_ptr<QSPixelFilter> pixelFilter)
    : filter(std::move(pixelFilter)), image(juce::Image::ARGB, std::max(1, width), std::max(1, height), true) {}

void QSDynamicImage::clear() {
    for (int y = 0; y < bitmap.height; ++y)
        std::fill_n(pixelAt(0, y), bitmap.width, 0u);
}

void QSDynamicImage::fade(int alphaStep, int colourStep) {
    const auto lowered = [](int channel, int step) {
        return static_cast<juce::uint8>(std::clamp(channel - step, 0, 255));
    };
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Colour merely carries the four bytes here; its channels stay premultiplied.
            const juce::Colour old{getPixel(x, y)};
            *pixelAt(x, y) = juce::Colour{lowered(old.getRed(), colourStep), lowered(old.getGreen(), colourStep),
                                          lowered(old.getBlue(), colourStep), lowered(old.getAlpha(), alphaStep)}
                                 .getARGB();
        }
    }
}

void QSDynamicImage::setColour(std::uint32_t argb) {
    const juce::Colour colour{argb};
    const auto scaled = [&](int channel) {
        // Adding 127 rounds to the nearest: 200 at alpha 127 gives 25527 / 255 = 100, where plain
        // division would give 99.
        return static_cast<juce::uint8>((channel * colour.getAlpha() + 127) / 255);
    };
    premultipliedColour =
        juce::Colour{scaled(colour.getRed()), scaled(colour.getGreen()), scaled(colour.getBlue()), colour.getAlpha()}
            .getARGB();
}

std::uint32_t* QSDynamicImage::pixelAt(int x, int y) const {
    return reinterpret_cast<std::uint32_t*>(
        bitmap.getPixelPointer(std::clamp(x, 0, bitmap.width - 1), std::clamp(y, 0, bitmap.height - 1)));
}

} // namespace vispel
