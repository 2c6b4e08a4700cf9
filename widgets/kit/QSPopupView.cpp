/*
 * Adds a popup and its dimming plate to the parent on `show` and takes both out again on `hide`,
 * so being open is the same as having a parent. The panel is painted from a cached background,
 * which `resized` rebuilds through `paintBackground`. Call `setup` before `show`, which does
 * nothing without a parent.
 */
#include "widgets/kit/QSPopupView.h"

namespace vispel {

void QSPopupView::setup(juce::Component* newParent, const juce::Image& frameImage, juce::Colour plateColour,
                        juce::Colour plainColour) {
    parent = newParent;
    frame = NinePieceFrame(frameImage);
    fillColour = plainColour;
    background.fillColour = juce::Colours::transparentBlack;
    plate.delegate = this;
    plate.colour = plateColour;
}

void QSPopupView::show() {
    if (parent == nullptr)
        return;
    if (usePlate) {
        parent->addAndMakeVisible(plate);
        plate.toFront(false);
    }
    parent->addAndMakeVisible(this);
    toFront(false);
    // Layout was skipped while the popup was closed, and adding it to a parent does not change its
    // size, so the cache has to be rebuilt here.
    resized();
}

void QSPopupView::hide() {
    juce::Component* host = getParentComponent();
    if (host == nullptr)
        return;
    host->removeChildComponent(&plate);
    host->removeChildComponent(this);
    // Told last, when `isOpen` is already false. A second `hide` returns early above, so the
    // listener hears of each closing once.
    if (hideListener != nullptr)
        hideListener->popupHidden(this);
}

juce::Rectangle<int> QSPopupView::getInnerBounds() const {
    constexpr int plainInset = 5;
    return getLocalBounds().reduced(frame.isValid() ? static_cast<int>(frame.getCornerSize()) : plainInset);
}

void QSPopupView::parentSizeChanged() {
    if (parent != nullptr)
        plate.setBounds(parent->getLocalBounds());
}

void QSPopupView::resized() {
    if (!isOpen()) // `show` catches up, so that a window does not draw all its popups while it opens.
        return;
    parentSizeChanged();
    background.rebuild(*this, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
}

void QSPopupView::paint(juce::Graphics& g) {
    background.paint(g, getLocalBounds().toFloat());
}

void QSPopupView::paintBackground(juce::Graphics& g, float width, float height) {
    if (frame.isValid())
        frame.draw(g, {width, height});
    else
        g.fillAll(fillColour);
}

} // namespace vispel
