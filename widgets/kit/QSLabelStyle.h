#pragma once

#include "widgets/kit/QSPlacement.h"

namespace vispel {

/// How a label looks and where it sits. For a background element the sizes are cache pixels, two to a logical
/// pixel; for a list row they are logical pixels.
struct QSLabelStyle {
    QSLabelStyle() : QSLabelStyle(juce::Colour{0xff020202}, 18) {}
    QSLabelStyle(juce::Colour colour, float height, const juce::Font& face = {})
        : textColour(colour),
          selectedTextColour(colour),
          pressedTextColour(colour),
          font(face.withHeight(height)),
          fontHeight(height) {}

    [[nodiscard]] QSLabelStyle withOffset(float x, float y) const {
        QSLabelStyle moved = *this;
        moved.labelOffset = {x, y};
        return moved;
    }

    [[nodiscard]] QSLabelStyle placed(QSPlacement where) const {
        QSLabelStyle moved = *this;
        moved.placement = where;
        return moved;
    }

    [[nodiscard]] QSLabelStyle placedRight() const { return placed(QSPlacement::right); }

    QSPlacement placement = QSPlacement::below;
    juce::Colour textColour;

    /// Only list rows use these.
    juce::Colour selectedTextColour, pressedTextColour;
    juce::Colour backgroundColour, selectedBackgroundColour, pressedBackgroundColour;
    float cornerSize = 3;

    juce::Point<float> labelOffset;
    juce::Font font;
    float fontHeight;
};

} // namespace vispel
