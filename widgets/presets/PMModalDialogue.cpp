/*
 * Puts a question over its parent, with a confirm and a cancel button, and reports the answer
 * together with the two indices it was asked about. `show` stores the indices and adds the
 * dialogue to the parent; a click on either button removes it again and calls the delegate.
 * `paint` and `resized` each work out the same centred box, so they must use the same size.
 */
#include "widgets/presets/PMModalDialogue.h"

namespace vispel {
namespace {

constexpr int boxWidth = 250, boxHeight = 120;
constexpr float titleFontHeight = 22, messageFontHeight = 16;
constexpr int buttonMargin = 10, labelMargin = 5;
constexpr int titleTop = 10, titleHeight = 20, messageTop = 45, messageHeight = 15;

} // namespace

PMModalDialogue::PMModalDialogue(juce::Component& parentToCover, Delegate& owner, const juce::String& confirmName,
                                 PMButtonImages confirmPictures)
    : parent(parentToCover), delegate(owner) {
    confirmButton.addTo(*this, confirmName, std::move(confirmPictures), *this);
    cancelButton.addTo(*this, "Cancel", PMLook::cancelButton(), *this);

    const juce::Font font = PMLook::regularFont();
    titleLabel.setFont(font.withHeight(titleFontHeight));
    messageLabel.setFont(font.withHeight(messageFontHeight));
    for (juce::Label* label : {&titleLabel, &messageLabel}) {
        label->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(label);
    }
}

void PMModalDialogue::show(const juce::String& title, const juce::String& message, int categoryIndex, int itemIndex) {
    category = categoryIndex;
    item = itemIndex;
    titleLabel.setText(title, juce::dontSendNotification);
    messageLabel.setText(message, juce::dontSendNotification);
    parent.addAndMakeVisible(*this);
}

void PMModalDialogue::clicked(PMSimpleButton* button) {
    // Removed before the delegate is told, so the delegate may call `show` again from its answer
    // without the new question being taken away. Nothing follows the call.
    parent.removeChildComponent(this);
    delegate.dialogueClosed(button == &confirmButton, category, item);
}

void PMModalDialogue::paint(juce::Graphics& g) {
    PMLook::drawDialogue(g, getLocalBounds().toFloat().withSizeKeepingCentre(boxWidth, boxHeight));
}

void PMModalDialogue::resized() {
    const auto box = getLocalBounds().withSizeKeepingCentre(boxWidth, boxHeight);

    const auto buttonArea = box.reduced(buttonMargin);
    // Sets only the position, so the buttons must have their size by now. In an area of 400 by 300
    // the box starts at (75, 90), and the confirm button's bottom right corner lands on (315,
    // 200).
    confirmButton.setTopRightPosition(buttonArea.getRight(), buttonArea.getBottom() - confirmButton.getHeight());
    cancelButton.setTopRightPosition(confirmButton.getX() - buttonMargin, confirmButton.getY());

    const auto labelArea = box.reduced(labelMargin, 0);
    titleLabel.setBounds(labelArea.withTrimmedTop(titleTop).withHeight(titleHeight));
    messageLabel.setBounds(labelArea.withTrimmedTop(messageTop).withHeight(messageHeight));
}

} // namespace vispel
