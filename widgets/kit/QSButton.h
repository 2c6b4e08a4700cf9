#pragma once

#include "widgets/kit/PressableComponent.h"
#include "widgets/kit/QSBackgroundElement.h"

#include <functional>

namespace vispel {

/// A push button. After `setEnabled(false)`, its own or an ancestor's, it is dimmed and ignores the mouse.
class QSButton : public PressableComponent, public QSBackgroundElement {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void buttonClicked(QSButton*) = 0;
    };

    QSButton() : PressableComponent(FarEdges::included) {}

    /// The images are drawn at the given logical size, centred in the button.
    void setImages(const juce::Image& normal, float width, float height, Delegate* newDelegate,
                   const juce::Image& whenPressed = {});
    void setImage(const juce::Image& normal, float width, float height);
    using QSBackgroundElement::setImage;

    void paint(juce::Graphics&) override;
    void enablementChanged() override { repaint(); }

    Delegate* delegate = nullptr;
    /// Called after the delegate.
    std::function<void(QSButton*)> onClick;
    /// Whether a button without an image writes "Button".
    bool showText = true;

protected:
    virtual void paintFallback(juce::Graphics&);

private:
    [[nodiscard]] bool acceptsPress() const override { return isEnabled(); }
    void clicked() override;

    juce::Image normalImage, pressedImage;
    float drawWidth = 0, drawHeight = 0;
};

} // namespace vispel
