#pragma once

#include "editor/sequencer/HelpBubble.h"
#include "editor/sequencer/PageViewSettings.h"
#include "widgets/kit/QSSwitchButton.h"

#include <array>

namespace vispel {

/// The three switches that choose between the strokes and the two one-shot lists. Exactly one is lit.
class SeqSwitchers : public juce::Component, private QSSwitchButton::Delegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// Follows every click, even one on the lit switch.
        virtual void viewModeChanged(ViewMode);
    };

    void setup(AssetArchive&, Delegate* newDelegate);

    [[nodiscard]] ViewMode getSelected() const { return selectedView; }
    /// Tells nobody.
    void setSelected(ViewMode);

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void switchChanged(QSSwitchButton*, bool) override;
    void switchMouseEntered(QSSwitchButton*) override;
    void switchMouseExited(QSSwitchButton*) override { tooltip.shown = false; }

    [[nodiscard]] std::size_t indexOf(const QSSwitchButton* button) const {
        return static_cast<std::size_t>(button - switches.data());
    }

    Delegate* delegate = nullptr;
    ViewMode selectedView = ViewMode::strokes;
    std::array<QSSwitchButton, 3> switches;
    juce::Image backdropImage;
    HelpBubble tooltip{20};
};

} // namespace vispel
