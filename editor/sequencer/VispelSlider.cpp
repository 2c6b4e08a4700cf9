/*
 * Keeps a value within a range, edits it by drag or double-click and draws it as a handle on a
 * track with a text readout. Both gestures go through edit, which limits the value and then tells
 * the delegate, whereas setValue on its own stays silent. The readout depends on the tempo only
 * when the value is in beats.
 */
#include "editor/sequencer/VispelSlider.h"

#include "editor/shared/EditorStyles.h"
#include "widgets/kit/Images.h"

namespace vispel {

void VispelSlider::setup(Delegate* newDelegate, const Style& newStyle, const juce::String& name,
                         juce::Range<float> newRange, Readout newReadout) {
    delegate = newDelegate;
    style = newStyle;
    range = newRange;
    readout = newReadout;
    value = range.getStart();
    setName(name);
}

void VispelSlider::setValue(float newValue) {
    // The comparison uses the limited value, so pushing on past an end of the range causes no
    // repaint.
    const float oldValue = std::exchange(value, range.clipValue(newValue));
    if (value != oldValue)
        repaint();
}

juce::String VispelSlider::getReadoutText() const {
    if (readout == Readout::percentOfRange)
        return juce::String(static_cast<int>(getProportion() * 100)) + "%";
    constexpr double millisecondsPerMinute = 60000;
    // A quarter of a beat at 120 BPM gives 0.25 * 60000 / 120 = 125ms; fractions are cut off, not
    // rounded.
    return juce::String(static_cast<int>(value * millisecondsPerMinute / tempoBpm)) + "ms";
}

void VispelSlider::setTempo(double newTempoBpm) {
    const juce::String oldText = getReadoutText();
    tempoBpm = newTempoBpm;
    if (getReadoutText() != oldText)
        repaint();
}

void VispelSlider::draggedBy(juce::Point<float> distance) {
    // On a slider 200 pixels wide with a range of 0 to 2, ten pixels add 0.1. Successive calls add
    // up, as each starts from the current value.
    edit(value + distance.x / static_cast<float>(getWidth()) * range.getLength());
}

void VispelSlider::mouseDoubleClick(const juce::MouseEvent&) {
    edit(0);
}

// The delegate hears of every edit, even one that leaves the value as it was, and gets the limited
// value.
void VispelSlider::edit(float newValue) {
    setValue(newValue);
    if (delegate != nullptr)
        delegate->sliderValueChanged(this, value);
}

void VispelSlider::paint(juce::Graphics& g) {
    constexpr float textInset = 2, readoutGap = 8;
    const auto bounds = getLocalBounds().toFloat();
    const auto handle = logicalBoundsOf(style.handleImage);
    // The track is one handle narrower than the view, so that the handle stays inside at both
    // ends: with a width of 100 and a handle of 10, the track runs from 5 to 95.
    const auto track = bounds.withSizeKeepingCentre(bounds.getWidth() - handle.getWidth(),
                                                    logicalBoundsOf(style.trackImage).getHeight());
    const float handleX = track.getX() + track.proportionOfWidth(getProportion());

    drawStretchedImage(g, style.trackImage, track);
    drawStretchedImage(g, style.handleImage, handle.withPosition(handleX - handle.getWidth() / 2, track.getCentreY()));

    const auto textRow = bounds.withHeight(bounds.getCentreY() - textInset);
    g.setColour(EditorStyles::textColour);
    g.setFont(style.nameFont);
    g.drawText(getName(), textRow.translated(textInset, textInset), juce::Justification::centredLeft);

    // The readout takes whichever side of the handle has more room.
    const auto readoutRow = textRow.withY(track.getCentreY());
    g.setFont(style.valueFont);
    if (getProportion() < 0.5f)
        g.drawText(getReadoutText(), readoutRow.withLeft(handleX + readoutGap), juce::Justification::centredLeft);
    else
        g.drawText(getReadoutText(), readoutRow.withRight(handleX - readoutGap), juce::Justification::centredRight);
}

} // namespace vispel
