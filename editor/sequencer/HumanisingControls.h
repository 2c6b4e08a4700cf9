#pragma once

#include "editor/sequencer/PageLayout.h"
#include "editor/sequencer/VispelSlider.h"
#include "engine/sequencer/EventList.h"
#include "widgets/kit/QSSwitchButton.h"

namespace vispel {

class AssetArchive;

/// The strip's four sliders and its shuffle grid switch, which edit the humanising values of one stroke list.
class HumanisingControls : private VispelSlider::Delegate, private QSSwitchButton::Delegate {
public:
    /// Adds the controls to `page`. Call `show` before they are used.
    void setup(AssetArchive&, juce::Component& page);
    void setLayout(const PageLayout&);

    /// Ends any drag, and shows and edits the values of `strokes` from now on.
    void show(EventList& strokes);
    /// The tempo at which the delay is shown in milliseconds.
    void setTempo(double tempoBpm);

private:
    void sliderValueChanged(VispelSlider*, float value) override;
    void switchChanged(QSSwitchButton*, bool state) override;

    EventList* list = nullptr;
    Humanising shown;
    std::array<VispelSlider, 4> sliders;
    QSSwitchButton shuffleGridSwitch;
};

} // namespace vispel
