#pragma once

#include "widgets/presets/PMLook.h"
#include "widgets/presets/PMSimpleButton.h"

namespace vispel {

/// Asks before something is deleted or replaced. It is a child of its parent only from `show` until it is answered.
class PMModalDialogue final : public juce::Component, private PMSimpleButton::Delegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void dialogueClosed(bool confirmed, int categoryIndex, int itemIndex) = 0;
    };

    /// The button that says yes is named `confirmName` and shows `confirmPictures`.
    PMModalDialogue(juce::Component& parentToCover, Delegate& owner, const juce::String& confirmName = "Delete",
                    PMButtonImages confirmPictures = PMLook::deleteButton());

    /// The two indices are handed back with the answer.
    void show(const juce::String& title, const juce::String& message, int categoryIndex, int itemIndex);

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void clicked(PMSimpleButton* button) override;

    juce::Component& parent;
    Delegate& delegate;
    juce::Label titleLabel, messageLabel;
    PMSimpleButton confirmButton, cancelButton;
    int category = 0, item = 0;
};

} // namespace vispel
