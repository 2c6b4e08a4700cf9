#pragma once

#include "widgets/kit/QSContinuousControl.h"

namespace vispel {

/// A linear slider with a thumb image and an optional track image. Its value starts at 0.5.
class QSSlider : public QSContinuousControl {
public:
    QSSlider() { value = 0.5f; }

    /// Sizes are logical pixels; the track's thickness counts in whole ones.
    void setup(int index, QSParameterDelegate* newDelegate, const juce::Image& thumb, int newThumbWidth,
               int newThumbHeight, bool runsHorizontally, const juce::Image& track = {}, float newTrackThickness = 0);

    [[nodiscard]] juce::Rectangle<float> getThumbBounds() const;

    void paint(juce::Graphics&) override;

protected:
    /// Draws the track and, in `thumbBounds`, the thumb; without a thumb image, the fallback.
    void paintTrackAndThumb(juce::Graphics&, juce::Rectangle<float> thumbBounds);
    virtual void paintFallback(juce::Graphics&);

    [[nodiscard]] bool isHorizontal() const { return horizontal; }

private:
    [[nodiscard]] float valueChangeFor(juce::Point<float> pixels) const override;
    [[nodiscard]] juce::Rectangle<float> getTrackBounds(float thickness) const;

    juce::Image thumbImage, trackImage;
    float thumbWidth = 0, thumbHeight = 0, trackThickness = 0;
    bool horizontal = false;
};

} // namespace vispel
