#pragma once

#include "widgets/kit/QSButton.h"

namespace vispel {

struct QSListButtonStyle {
    enum class IconAlignment { left, right, centred };

    bool showText = true;
    juce::Colour textColour{0xfff0f0f0}, pressedTextColour{0xffffffff};
    juce::Font font{12.0f};
    juce::Justification justification = juce::Justification::centred;
    /// The top-left corner of the text's box.
    juce::Point<float> textInset;

    bool showIcon = false;
    /// The icon's height as a share of the button's.
    float iconScale = 0.8f;
    IconAlignment iconAlignment = IconAlignment::centred;
    juce::Point<float> iconOffset;
};

/// The closed face of a drop-down list: a button that shows the text and the icon of the current choice.
class QSListButton : public QSButton {
public:
    QSListButton() { showText = false; }

    void setStyle(const QSListButtonStyle&);

    [[nodiscard]] const juce::String& getText() const { return text; }
    void setText(const juce::String&);

    /// `width` and `height` give only the icon's proportions.
    void setIcon(const juce::Image& newIcon, int width, int height);

    void paint(juce::Graphics&) override;

private:
    [[nodiscard]] juce::Rectangle<float> getIconBounds() const;
    [[nodiscard]] juce::Rectangle<float> getTextBounds() const;

    QSListButtonStyle style;
    juce::String text;
    juce::Image icon;
    float iconAspectRatio = 1;
};

} // namespace vispel
