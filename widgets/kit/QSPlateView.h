#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// Dims what lies behind a popup and catches the clicks beside it.
class QSPlateView : public juce::Component {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void plateClicked() = 0;
    };

    void mouseDown(const juce::MouseEvent&) override {
        if (delegate != nullptr)
            delegate->plateClicked();
    }

    void paint(juce::Graphics& g) override { g.fillAll(colour); }

    Delegate* delegate = nullptr;
    juce::Colour colour{0x7f000000};
};

} // namespace vispel
