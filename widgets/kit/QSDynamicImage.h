#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

namespace vispel {

/// Decides how a plotted pixel meets the one that is there.
class QSPixelFilter {
public:
    virtual ~QSPixelFilter() = default;
    virtual void apply(std::uint32_t* pixel, std::uint32_t argb) = 0;
};

class DefaultPixelFilter final : public QSPixelFilter {
public:
    void apply(std::uint32_t* pixel, std::uint32_t argb) override { *pixel = argb; }
};

/// An image of premultiplied ARGB pixels that can be read and written one by one. It starts transparent and has at
/// least one pixel; coordinates outside it mean the nearest pixel inside.
class QSDynamicImage {
public:
    QSDynamicImage(int width, int height, std::unique_ptr<QSPixelFilter> pixelFilter);

    [[nodiscard]] const juce::Image& getImage() const { return image; }

    void clear();
    /// Lowers every pixel's alpha and colour channels, each no further than to zero.
    void fade(int alphaStep, int colourStep);

    void setPixelFilter(std::unique_ptr<QSPixelFilter> pixelFilter) { filter = std::move(pixelFilter); }
    /// The colour of `plot(x, y)`, not premultiplied.
    void setColour(std::uint32_t argb);

    void plot(int x, int y) { plot(x, y, premultipliedColour); }
    void plot(int x, int y, std::uint32_t pixel) { filter->apply(pixelAt(x, y), pixel); }
    [[nodiscard]] std::uint32_t getPixel(int x, int y) const { return *pixelAt(x, y); }

private:
    [[nodiscard]] std::uint32_t* pixelAt(int x, int y) const;

    std::unique_ptr<QSPixelFilter> filter;
    std::uint32_t premultipliedColour = 0;
    juce::Image image;
    juce::Image::BitmapData bitmap{image, juce::Image::BitmapData::readWrite};
};

} // namespace vispel
