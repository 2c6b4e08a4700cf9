/*
 * Draws a small picture as a resizable frame by cutting each axis into three bands and crossing
 * them into nine pieces. Eight are stretched from the picture, while the centre is a plain fill.
 */
#include "widgets/kit/NinePieceFrame.h"

#include "widgets/kit/Images.h"

#include <array>

namespace vispel {
namespace {

/// One of the three columns, or rows, of a frame: where it lies in the picture, and where it is drawn.
struct Band {
    int sourceStart, sourceLength;
    float start, length;
};

// With sourceLength 20, start 0, length 40 and cornerSize 5, the bands read pixels 0-9, 9-10 and
// 10-19 and land on 0-5, 5-35 and 35-40. Below twice the corner size the middle band gets length 0
// and the corners overlap.
std::array<Band, 3> cutIntoBands(int sourceLength, float start, float length, float cornerSize) {
    const int half = sourceLength / 2;
    return {{{0, half, start, cornerSize},
             {half - 1, 2, start + cornerSize, std::max(0.0f, length - 2 * cornerSize)},
             {half, half, start + length - cornerSize, cornerSize}}};
}

} // namespace

float NinePieceFrame::getCornerSize() const {
    const int cornerPixels = source.getWidth() / 2;
    return static_cast<float>(cornerPixels) / imageScale;
}

void NinePieceFrame::draw(juce::Graphics& g, juce::Rectangle<float> bounds) const {
    if (!isValid())
        return;
    const auto columns = cutIntoBands(source.getWidth(), bounds.getX(), bounds.getWidth(), getCornerSize());
    const auto rows = cutIntoBands(source.getHeight(), bounds.getY(), bounds.getHeight(), getCornerSize());

    // Set once before the loops: drawStretchedImage restores the state of g, so the colour is
    // still set when the centre comes up fifth.
    g.setColour(source.getPixelAt(source.getWidth() / 2, source.getHeight() / 2));
    for (const Band& row : rows) {
        for (const Band& column : columns) {
            const juce::Rectangle piece{column.sourceStart, row.sourceStart, column.sourceLength, row.sourceLength};
            const juce::Rectangle target{column.start, row.start, column.length, row.length};
            if (&row == &rows[1] && &column == &columns[1])
                g.fillRect(target);
            else
                drawStretchedImage(g, source.getClippedImage(piece), target);
        }
    }
}

} // namespace vispel
