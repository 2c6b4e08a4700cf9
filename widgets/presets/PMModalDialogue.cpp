#include "widgets/presets/PMModalDialogue.h"

#include "widgets/presets/PMLook.h"

namespace vispel {
namespace {

constexpr int boxWidth = 250, boxHeight = 120;
constexpr float titleFontHeight = 22, messageFontHeight = 16;
constexpr int buttonMargin = 10, labelMargin = 5;
constexpr int titleTop = 10, titleHeight = 20, messageTop = 45, messageHeight = 15;

} // namespace

PMModalDialogue::PMModalDialogue(juce::Component& parentToCover, Delegate& owner)
    : parent(parentToCover), delegate(owner) {
    deleteButton.addTo(*this, "Delete", PMLook::deleteButton(), *this);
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
    parent.removeChildComponent(this);
    delegate.dialogueClosed(button == &deleteButton, category, item);
}

void PMModalDialogue::paint(juce::Graphics& g) {
    PMLook::drawDialogue(g, getLocalBounds().toFloat().withSizeKeepingCentre(boxWidth, boxHeight));
}

void PMModalDialogue::resized() {
    const auto box = getLocalBounds().withSizeKeepingCentre(boxWidth, boxHeight);

    const auto buttonArea = box.reduced(buttonMargin);
    deleteButton.setTopRightPosition(buttonArea.getRight(), buttonArea.getBottom() - deleteButton.getHeight());
    cancelButton.setTopRightPosition(deleteButton.getX() - buttonMargin, deleteButton.getY());

    const auto labelArea = box.reduced(labelMargin, 0);
    titleLabel.setBounds(labelArea.withTrimmedTop(titleTop).withHeight(titleHeight));
    messageLabel.setBounds(labelArea.withTrimmedTop(messageTop).withHeight(messageHeight));
}

} // namespace vispel
