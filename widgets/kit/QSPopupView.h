#pragma once

#include "widgets/kit/NinePieceFrame.h"
#include "widgets/kit/QSBackground.h"
#include "widgets/kit/QSPlateView.h"

namespace vispel {

/// A framed panel over a plate that covers the parent. Both are the parent's children only while the popup is open.
class QSPopupView : public juce::Component,
                    public QSBackgroundLayer,
                    public QSPlateView::Delegate,
                    public QSBackground::Delegate {
public:
    class HideListener {
    public:
        virtual ~HideListener() = default;
        virtual void popupHidden(QSPopupView*) = 0;
    };

    /// Without a frame image the popup is a plain box of `plainColour`.
    void setup(juce::Component* newParent, const juce::Image& frameImage, juce::Colour plateColour,
               juce::Colour plainColour);

    /// Opens the popup on top of the parent, at the bounds that its owner has given it.
    virtual void show();
    virtual void hide();
    [[nodiscard]] bool isOpen() const { return getParentComponent() != nullptr; }

    void paint(juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;

    HideListener* hideListener = nullptr;
    bool usePlate = true;

protected:
    /// What the frame leaves free.
    [[nodiscard]] juce::Rectangle<int> getInnerBounds() const;

private:
    void plateClicked() override { hide(); }
    void paintBackground(juce::Graphics&, float width, float height) override;

    juce::Component* parent = nullptr;
    QSPlateView plate;
    QSBackground background{this};
    NinePieceFrame frame;
    juce::Colour fillColour;
};

} // namespace vispel
