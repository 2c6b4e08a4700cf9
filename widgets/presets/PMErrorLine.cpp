/*
 * Draws a failure message in a label on a coloured, rounded field. Both failure methods put the
 * quoted name into a sentence and pass it to `show`, which sets the text and makes the label
 * visible.
 */
#include "widgets/presets/PMErrorLine.h"

#include "widgets/presets/PMLook.h"

namespace vispel {

PMErrorLine::PMErrorLine(float radius) : cornerRadius(radius) {
    constexpr float fontHeight = 13;
    setFont(PMLook::semiBoldFont().withHeight(fontHeight));
    setColour(textColourId, juce::Colours::white);
    setJustificationType(juce::Justification::centred);
    // Stops the label from squeezing the letters of a long name.
    setMinimumHorizontalScale(1.0f);
}

void PMErrorLine::showWriteFailure(const juce::String& name) {
    show("Could not write " + name.quoted());
}

void PMErrorLine::showDeleteFailure(const juce::String& name) {
    show("Could not delete " + name.quoted());
}

void PMErrorLine::show(const juce::String& text) {
    setText(text, juce::dontSendNotification);
    setVisible(true);
}

void PMErrorLine::paint(juce::Graphics& g) {
    g.setColour(juce::Colour{0xff7d3c3b});
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerRadius);
    // Comes after the fill, which would otherwise cover the text.
    Label::paint(g);
}

} // namespace vispel
