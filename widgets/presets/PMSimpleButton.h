#pragma once

#include "widgets/kit/PressableComponent.h"
#include "widgets/presets/PresetBarStyle.h"

namespace vispel {

/// An image button that is idle, pressed or disabled. Releasing the mouse outside it cancels the click.
class PMSimpleButton final : public PressableComponent {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// May destroy the button.
        virtual void clicked(PMSimpleButton* button) = 0;
    };

    /// Needed before the first click. The images are drawn centred at `size`, or over the whole button if that is
    /// empty.
    void setImages(PMButtonImages newImages, Delegate& newDelegate, juce::Point<float> size);

    /// Makes this a visible child of `parent` that is just as large as its compiled-in pictures are drawn.
    void addTo(juce::Component& parent, const juce::String& name, PMButtonImages pictures, Delegate& owner);

    void enablementChanged() override { repaint(); }
    void paint(juce::Graphics&) override;

    juce::String caption; ///< Shown only when there is no normal image.

private:
    bool acceptsPress() const override { return isEnabled(); }
    void clicked() override { delegate->clicked(this); }
    void paintCaption(juce::Graphics&) const;

    PMButtonImages images;
    juce::Point<float> drawSize;
    Delegate* delegate = nullptr;
};

} // namespace vispel
