/*
 * Draws the track and thumb through the base class, then writes the slider's value, converted to
 * seconds, beside the thumb.
 */
#include "editor/global/ParameterSlider.h"

#include "editor/shared/EditorStyles.h"
#include "engine/Parameters.h"
#include "widgets/kit/ValueText.h"

namespace vispel {
namespace {

constexpr float readoutDistance = 8, readoutBottomMargin = 2;

} // namespace

juce::String ParameterSlider::getReadout() const {
    return secondsToText(parameter::toDecaySeconds(value));
}

void ParameterSlider::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    const auto thumb = getThumbBounds();
    // A horizontal thumb gets its top edge on the centre line, which keeps the track visible above
    // it.
    paintTrackAndThumb(g, isHorizontal() ? thumb.withY(bounds.getCentreY()) : thumb);

    const auto line = bounds.withTop(bounds.getCentreY()).withTrimmedBottom(readoutBottomMargin);
    g.setFont(readoutFont);
    g.setColour(EditorStyles::textColour);
    // At 0.25 the text starts 8 pixels right of the thumb's centre. Exactly 0.5 goes left.
    if (value < 0.5f)
        g.drawText(getReadout(), line.withLeft(thumb.getCentreX() + readoutDistance), juce::Justification::centredLeft);
    else
        g.drawText(getReadout(), line.withRight(thumb.getCentreX() - readoutDistance),
                   juce::Justification::centredRight);
}

} // namespace vispel
