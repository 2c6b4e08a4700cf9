/*
 * Checks where the widget kit puts labels and pictures, and which pixel values it produces. The
 * background and nine-patch tests paint flat colours and find them again with `extentOf`, where an
 * empty rectangle means that the colour is nowhere in the result. Both expect images with twice
 * the width and height asked for, so their expected areas are in doubled pixels. The other tests
 * compare label rectangles, pixels drawn by JUCE itself, or raw ARGB values.
 */
#include "tests/support/Painting.h"
#include "widgets/kit/Images.h"
#include "widgets/kit/QSButton.h"
#include "widgets/kit/QSTab.h"

#include <gtest/gtest.h>

namespace vispel {
namespace {

using namespace test;
using Area = juce::Rectangle<int>;

// `extentOf` accepts colours up to 3 levels off in each channel, and these lie much further apart
// than that.
const juce::Colour red = juce::Colours::red, green = juce::Colours::green, blue = juce::Colours::blue;

TEST(QSBackgroundElement, PlacesItsLabelAroundTheWidget) {
    const QSLabelStyle style = QSLabelStyle(red, 15).withOffset(1, 2);
    const float width = style.font.getStringWidthFloat("Level");
    // The widget covers x 100 to 180 and y 200 to 260, so its middle is at x 140. The rows assume
    // a label box 20 high: its top is at 200 - 20 = 180 above the widget and at 200 + (60 - 20) /
    // 2 = 220 beside it. The style's offset of (1, 2) is left out here and added in the checks.
    const struct {
        QSPlacement placement;
        float x, y;
    } cases[] = {{QSPlacement::above, 140 - width / 2, 180},  {QSPlacement::right, 180, 220},
                 {QSPlacement::below, 140 - width / 2, 260},  {QSPlacement::left, 100 - width, 220},
                 {QSPlacement::aboveLeft, 100, 180},          {QSPlacement::aboveRight, 180 - width, 180},
                 {QSPlacement::belowLeft, 100, 260},          {QSPlacement::belowRight, 180 - width, 260},
                 {QSPlacement::centred, 140 - width / 2, 220}};
    QSBackgroundElement element;
    // An element without content has no label to place.
    EXPECT_TRUE(element.getLabelBounds({80, 60}, {100, 200}).isEmpty());
    for (const auto& row : cases) {
        element.setContent({}, "Level", style.placed(row.placement));
        // The position 9, 9 within the first argument must have no effect; only its size and the
        // second argument count.
        const auto box = element.getLabelBounds({9, 9, 80, 60}, {100, 200});
        EXPECT_NEAR(box.getX(), row.x + 1, 0.001f) << static_cast<int>(row.placement);
        EXPECT_EQ(box.getY(), row.y + 2) << static_cast<int>(row.placement);
    }
}

// A strip of one colour is filled rather than stretched, which must not show: only the smoothing of an edge that falls
// between pixels may differ, by a few levels, and the rounding of the opacity by one.
TEST(DrawStretchedImage, GivesAStripOfOneColourTheSamePixelsAsJuceWould) {
    const auto levelsApart = [](juce::Colour a, juce::Colour b) {
        return std::max({std::abs(a.getAlpha() - b.getAlpha()), std::abs(a.getRed() - b.getRed()),
                         std::abs(a.getGreen() - b.getGreen()), std::abs(a.getBlue() - b.getBlue())});
    };
    const juce::Colour dusk{0xff1f2126};
    juce::Image strip(juce::Image::ARGB, 1024, 4, false), twoTone = strip.createCopy();
    strip.clear(strip.getBounds(), dusk);
    twoTone.clear(twoTone.getBounds(), dusk);
    // One red pixel is enough to make this strip no longer of one colour, so both kinds of image
    // are compared with JUCE's drawing.
    twoTone.setPixelAt(1023, 3, red);
    for (const juce::Image& image : {strip, twoTone})
        for (const float opacity : {1.0f, 0.4f}) {
            // Every edge falls between pixels: x runs from 3.25 to 93.85 and y from 1.5 to 71.8.
            const juce::Rectangle bounds{3.25f, 1.5f, 90.6f, 70.3f};
            juce::Image ours(juce::Image::ARGB, 100, 80, true), juces(juce::Image::ARGB, 100, 80, true);
            {
                juce::Graphics g(ours);
                drawStretchedImage(g, image, bounds, opacity);
            }
            {
                juce::Graphics g(juces);
                g.setOpacity(opacity);
                g.drawImage(image, bounds);
            }
            // Leaves out just the partly covered pixels at the edges. Reduced by 1, the bounds run
            // from 4.25 to 92.85 across, which widens to the columns 4 to 92; columns 3 and 93 get
            // the larger tolerance.
            const auto inside = bounds.reduced(1).getSmallestIntegerContainer();
            for (int y = 0; y < ours.getHeight(); ++y)
                for (int x = 0; x < ours.getWidth(); ++x)
                    ASSERT_LE(levelsApart(ours.getPixelAt(x, y), juces.getPixelAt(x, y)), inside.contains(x, y) ? 1 : 4)
                        << x << ", " << y << ", " << opacity;
        }
}

TEST(QSBackground, HoldsVisibleElementsAtTwiceTheSizeButNotThoseOfAnotherLayer) {
    struct : QSBackground::Delegate {
        void paintBackground(juce::Graphics& g, float width, float height) override {
            g.setColour(green);
            g.fillRect(width - 5, height - 5, 5.0f, 5.0f);
        }
    } painter;
    juce::Component owner, box, hiddenBox;
    QSTab layer;
    QSButton shown, hidden, inLayer;
    // The button is made visible in its parent each time, so whether it shows up depends on the
    // parent alone.
    const auto put = [](juce::Component& parent, QSButton& element, juce::Colour colour) {
        element.setContent(solidImage(colour), {}, QSLabelStyle());
        element.setBounds(5, 5, 10, 10);
        parent.addAndMakeVisible(element);
    };
    put(box, shown, red);
    put(hiddenBox, hidden, blue);
    put(layer, inLayer, blue);
    box.setTopLeftPosition(20, 10);
    owner.addAndMakeVisible(box);
    owner.addAndMakeVisible(layer);
    // Added without being made visible, so the button inside must be left out although its own
    // visible flag is set.
    owner.addChildComponent(hiddenBox);

    QSBackground background(&painter);
    EXPECT_TRUE(background.getImage().isNull());
    background.rebuild(owner, 50, 40);
    EXPECT_EQ(extentOf(background.fillColour, background.getImage()), Area(0, 0, 100, 80));
    // The button's centre is at 20 + 5 + 5 = 30 across and 10 + 5 + 5 = 20 down, or (60, 40) when
    // doubled. Its picture of 8 by 8 pixels is centred there without being enlarged, hence 56 and
    // 36.
    EXPECT_EQ(extentOf(red, background.getImage()), Area(56, 36, 8, 8));
    // The delegate draws in undoubled units: 50 - 5 = 45 and 40 - 5 = 35 become 90 and 70.
    EXPECT_EQ(extentOf(green, background.getImage()), Area(90, 70, 10, 10));
    EXPECT_EQ(extentOf(blue, background.getImage()), Area());
}

TEST(NinePatch, KeepsCornersStretchesEdgesAndLeavesOutAnOddColumn) {
    juce::Image source = solidImage(green, 21, 20);
    source.clear({0, 0, 21, 2}, blue);
    source.clear({16, 16, 4, 4}, red);
    // Column 20 is the odd one out of 21. It is painted last, over the blue rows as well, so any
    // use of it would show up as white.
    source.clear({20, 0, 1, 20}, juce::Colours::white);

    const juce::Image frame = stretchNinePatchImage(source, 100, 50);
    // The two blue rows are stretched across but keep their height, as they lie within the corner
    // and edge parts.
    EXPECT_EQ(extentOf(blue, frame), Area(0, 0, 200, 2));
    EXPECT_EQ(frame.getPixelAt(100, 1), blue);
    EXPECT_EQ(frame.getPixelAt(100, 50), green);
    EXPECT_EQ(extentOf(green, frame), Area(0, 2, 200, 98));
    // The red square ends at column 20 of the source, the right edge once the odd column is gone,
    // and keeps its size in the corner: 200 - 4 = 196 and 100 - 4 = 96.
    EXPECT_EQ(extentOf(red, frame), Area(196, 96, 4, 4));
    EXPECT_EQ(extentOf(juce::Colours::white, frame), Area());
    EXPECT_TRUE(stretchNinePatchImage({}, 100, 50).isNull());
}

TEST(QSDynamicImage, PlotsPremultipliedThroughItsFilterAndStaysInside) {
    struct Inverter : QSPixelFilter {
        // XOR depends on the old pixel as well as the new colour, so the result shows that the
        // filter was given both.
        void apply(std::uint32_t* pixel, std::uint32_t argb) override { *pixel ^= argb; }
    };
    QSDynamicImage image(4, 3, std::make_unique<DefaultPixelFilter>());
    image.setColour(0x80ff1000);
    // One step outside in both directions, which lands on the last pixel (3, 2).
    image.plot(4, 3);
    // Each channel is scaled by the alpha of 0x80: 0xff becomes 0x80 and 0x10 becomes 0x08.
    EXPECT_EQ(image.getPixel(3, 2), 0x80800800u);
    // Takes 0x10 from alpha and 0x20 from each colour, stopping at zero: 0x80 becomes 0x70, red
    // 0x80 becomes 0x60, and green 0x08 becomes 0.
    image.fade(0x10, 0x20);
    EXPECT_EQ(image.getPixel(99, 99), 0x70600000u);
    image.setPixelFilter(std::make_unique<Inverter>());
    image.plot(3, 2, 0xff000000);
    // 0x70600000 ^ 0xff000000: only the alpha byte changes, from 0x70 to 0x8f.
    EXPECT_EQ(image.getPixel(3, 2), 0x8f600000u);
    image.clear();
    EXPECT_EQ(image.getPixel(3, 2), 0u);
}

} // namespace
} // namespace vispel
