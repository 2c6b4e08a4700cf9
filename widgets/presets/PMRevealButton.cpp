/*
 * Shows the current preset's name over a background picture, with optional arrows at both ends.
 * The owner passes in a new item through `setCurrentPreset`, which also refreshes the arrows from
 * the delegate. Clicks only send requests to the delegate; the name changes when the owner answers
 * with another item.
 */
#include "widgets/presets/PMRevealButton.h"

#include "widgets/kit/Images.h"

namespace vispel {

PMRevealButton::PMRevealButton(Delegate& owner, PresetBarStyle barStyle) : delegate(owner), style(std::move(barStyle)) {
    style.font.setHeight(style.fontSize);
    currentItem.name = "Unknown";

    // Without arrows the two buttons still exist but have no parent, so enabling and placing them
    // elsewhere has no visible effect.
    if (style.hasArrows) {
        previousButton.setImages(style.previousImages, *this, style.arrowSize);
        nextButton.setImages(style.nextImages, *this, style.arrowSize);
        previousButton.setName("Previous");
        nextButton.setName("Next");
        addAndMakeVisible(previousButton);
        addAndMakeVisible(nextButton);
    }
}

void PMRevealButton::setCurrentPreset(LibraryItem item) {
    currentItem = std::move(item);
    // The delegate is asked just once, here. If its answers change while the item stays,
    // `setArrowsEnabled` has to be called.
    setArrowsEnabled(delegate.hasPrevious(), delegate.hasNext());
    repaint();
}

void PMRevealButton::setArrowsEnabled(bool previous, bool next) {
    previousButton.setEnabled(previous);
    nextButton.setEnabled(next);
}

void PMRevealButton::clicked(PMSimpleButton* button) {
    if (button == &previousButton)
        delegate.previousPreset();
    else
        delegate.nextPreset();
}

void PMRevealButton::paint(juce::Graphics& g) {
    constexpr float pressedOpacity = 0.7f;
    drawStretchedImage(g, style.background, getLocalBounds().toFloat());
    // While pressed the name has one opacity, whether it is valid or not.
    const juce::Colour textColour = currentItem.valid ? style.validColour : style.invalidColour;
    g.setColour(isPressed() ? textColour.withAlpha(pressedOpacity) : textColour);
    g.setFont(style.font);

    // A long name stops short of the arrows, which fill only the middle of their square buttons.
    constexpr float tightestSqueeze = 0.85f;
    // At a height of 40 the buttons are 40 wide but the name keeps only 30 clear on each side.
    const int arrowRoom = style.hasArrows ? getHeight() * 3 / 4 : 0;
    // Stays on one line: narrowed to 85% at most, then shortened.
    g.drawFittedText(currentItem.name, getLocalBounds().reduced(arrowRoom, 0), juce::Justification::centred, 1,
                     tightestSqueeze);
}

void PMRevealButton::resized() {
    previousButton.setBounds(getLocalBounds().removeFromLeft(getHeight()));
    nextButton.setBounds(getLocalBounds().removeFromRight(getHeight()));
}

} // namespace vispel
