#pragma once

#include "widgets/kit/QSLabelStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

class QSDynamicImage;

/// The part of a widget that stands still, an image and a label. It is drawn into the enclosing `QSBackground` when
/// that is rebuilt, and may reach beyond the widget. All sizes are cache pixels: `area` has the widget's size, and
/// `origin` is its top-left corner.
class QSBackgroundElement {
public:
    virtual ~QSBackgroundElement() = default;

    virtual void setContent(const juce::Image& newImage, const juce::String& newLabel, const QSLabelStyle& newStyle);
    virtual void setImage(const juce::Image& newImage);

    virtual void renderInto(juce::Component& self, float x, float y, QSDynamicImage* cache);
    [[nodiscard]] virtual juce::Rectangle<float> getLabelBounds(juce::Rectangle<float> area,
                                                                juce::Point<float> origin) const;

    /// Moves the image away from the widget's centre.
    juce::Point<float> imageOffset;

protected:
    virtual void drawImage(juce::Graphics&, juce::Rectangle<float> area, juce::Point<float> origin);
    virtual void drawExtra(juce::Graphics&, juce::Rectangle<float> /*area*/, juce::Point<float> /*origin*/) {}
    virtual void drawLabel(juce::Graphics&, juce::Rectangle<float> area, juce::Point<float> origin);

private:
    QSLabelStyle style;
    juce::Image image;
    juce::String label;
};

} // namespace vispel
