#pragma once

#include "widgets/presets/PresetBarStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// An image button that is idle, pressed or disabled. Releasing the mouse outside it cancels the click.
class PMSimpleButton final : public juce::Component {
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

    /// The bounds of a button of just its draw size, with its top left corner at the origin.
    [[nodiscard]] juce::Rectangle<int> getDrawnBounds() const;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void enablementChanged() override;
    void paint(juce::Graphics&) override;

    juce::String caption; ///< Shown only when there is no normal image.

private:
    PMButtonImages images;
    juce::Point<float> drawSize;
    Delegate* delegate = nullptr;
    bool pressed = false;
};

} // namespace vispel
