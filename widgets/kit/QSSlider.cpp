/*
 * Draws a linear slider and converts between its value, the thumb's place and drag distances. Both
 * directions share one geometry: the track is centred in the component, and the thumb's centre
 * moves along it from 0 to 1, upwards when vertical.
 */
#include "widgets/kit/QSSlider.h"

#include "widgets/kit/Images.h"

namespace vispel {

void QSSlider::setup(int index, QSParameterDelegate* newDelegate, const juce::Image& thumb, int newThumbWidth,
                     int newThumbHeight, bool runsHorizontally, const juce::Image& track, float newTrackThickness) {
    setParameterIndex(index);
    setDelegate(newDelegate);
    thumbImage = thumb;
    thumbWidth = static_cast<float>(newThumbWidth);
    thumbHeight = static_cast<float>(newThumbHeight);
    horizontal = runsHorizontally;
    // An invalid image leaves an earlier track and its thickness in place.
    if (track.isValid()) {
        trackImage = track;
        trackThickness = std::trunc(newTrackThickness);
    }
}

float QSSlider::valueChangeFor(juce::Point<float> pixels) const {
    const int travel = std::max(shortestTravel, horizontal ? getWidth() : getHeight());
    // Screen y grows downwards, so dragging up has to be negated to raise the value. If 200 pixels
    // is the travel, 20 pixels up add 0.1.
    return (horizontal ? pixels.x : -pixels.y) / static_cast<float>(travel);
}

juce::Rectangle<float> QSSlider::getTrackBounds(float thickness) const {
    const auto bounds = getLocalBounds().toFloat();
    // The track is shorter than the slider by one thumb, so that the thumb stays inside at both
    // ends. With a length of 100 and a thumb of 20, it runs from 10 to 90.
    return horizontal ? bounds.withSizeKeepingCentre(bounds.getWidth() - thumbWidth, thickness)
                      : bounds.withSizeKeepingCentre(thickness, bounds.getHeight() - thumbHeight);
}

juce::Rectangle<float> QSSlider::getThumbBounds() const {
    // With no thickness the track is a line, so the coordinate across it has no effect and one
    // expression serves both directions. On the vertical track from 10 to 90, a value of 0.25 puts
    // the centre at 70.
    const auto centre = getTrackBounds(0).getRelativePoint(value, 1 - value);
    return juce::Rectangle{thumbWidth, thumbHeight}.withCentre(centre);
}

void QSSlider::paint(juce::Graphics& g) {
    paintTrackAndThumb(g, getThumbBounds());
}

void QSSlider::paintTrackAndThumb(juce::Graphics& g, juce::Rectangle<float> thumbBounds) {
    if (thumbImage.isNull()) {
        paintFallback(g);
        return;
    }
    drawStretchedImage(g, trackImage, getTrackBounds(trackThickness));
    drawStretchedImage(g, thumbImage, thumbBounds);
}

void QSSlider::paintFallback(juce::Graphics& g) {
    constexpr float lineThickness = 2, cornerSize = 3;
    g.setColour(juce::Colour{0xff333333});
    g.fillRect(getTrackBounds(lineThickness));
    g.fillRoundedRectangle(getThumbBounds(), cornerSize);
}

} // namespace vispel
