#pragma once

#include "widgets/kit/PressableComponent.h"
#include "widgets/kit/QSBackgroundElement.h"

#include <functional>

namespace vispel {

/// A two-state switch, whose images are drawn centred at half their pixel size. Disabling it changes nothing.
class QSSwitchButton : public PressableComponent, public QSBackgroundElement {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void switchChanged(QSSwitchButton*, bool state) = 0;
        virtual void switchMouseEntered(QSSwitchButton*) {}
        virtual void switchMouseExited(QSSwitchButton*) {}
    };

    QSSwitchButton() : PressableComponent(FarEdges::included) {}

    void setImages(const juce::Image& whenOn, const juce::Image& whenOff, bool initialState, Delegate* newDelegate);

    [[nodiscard]] bool getState() const { return state; }
    /// Tells nobody, and repaints only for another state.
    void setState(bool);

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;

    Delegate* delegate = nullptr;
    /// Called after the delegate.
    std::function<void(QSSwitchButton*, bool state)> onToggle;
    /// Without one, a pressed switch is dimmed a little.
    juce::Image pressedImage;

protected:
    virtual void paintFallback(juce::Graphics&);

private:
    void clicked() override;

    juce::Image onImage, offImage;
    bool state = false;
};

} // namespace vispel
