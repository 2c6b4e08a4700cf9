#pragma once

#include "editor/InstrumentChooser.h"
#include "editor/VBlankFallback.h"
#include "editor/WindowLayout.h"
#include "editor/global/GlobalTab.h"
#include "editor/sequencer/InstrumentView.h"
#include "editor/sequencer/SequencerTab.h"
#include "editor/shared/PianoView.h"
#include "editor/shared/VUMeter.h"
#include "engine/RivlonAudioProcessor.h"
#include "engine/storage/AssetArchive.h"
#include "widgets/kit/QSTabButtons.h"
#include "widgets/kit/QSTooltip.h"
#include "widgets/presets/PresetManagerController.h"

namespace vispel {

/// The plug-in's window: a header, and below it the sequencer page or the global page. It holds nothing that the
/// processor does not, so it may be closed at any moment. Message thread only.
class RivlonAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                         public QSParameterDelegate,
                                         public QSTooltipParent,
                                         public juce::Timer,
                                         private juce::ChangeListener,
                                         private QSBackground::Delegate,
                                         private QSList::Delegate,
                                         private QSTabButtons::Delegate,
                                         private QSSwitchButton::Delegate,
                                         private PresetManagerController::PresetDataProvider {
public:
    explicit RivlonAudioProcessorEditor(RivlonAudioProcessor&);
    ~RivlonAudioProcessorEditor() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    /// Shows what the host and the audio thread have done since the last tick.
    void timerCallback() override;

    void parameterGestureStarted(QSParameterComponent*, int index) override;
    void parameterValueChanged(QSParameterComponent*, int index, float value) override;
    void parameterGestureEnded(QSParameterComponent*, int index) override;
    juce::String getParameterText(int index) override;
    float getParameterDefault(int index) override { return parameterAt(index).getDefaultValue(); }
    float getParameterValue(int index) override { return parameterAt(index).getValue(); }

private:
    /// Reads everything anew, as is needed after a state load.
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void paintBackground(juce::Graphics&, float width, float height) override;
    void listItemSelected(QSList*, QSListItem*) override;
    void tabSelected(QSTabButtons*, QSTab* page) override;
    void switchChanged(QSSwitchButton*, bool shouldPlay) override;

    std::optional<juce::MemoryBlock> getPresetData() override;
    bool setPresetData(Bytes data) override;
    juce::Component* getCoveredComponent() override { return this; }
    void presetLoaded(int, int) override { presets.getView().plateClicked(); }

    void setUpHeader();
    void setUpPages();
    void setUpTooltip();
    void addTab(const juce::String& imageName, float width, QSTab& page);

    [[nodiscard]] juce::Image loadImage(const juce::String& name);
    [[nodiscard]] juce::AudioProcessorParameter& parameterAt(int index) const;
    [[nodiscard]] WindowLayout makeLayout() const { return {getWidth(), getHeight()}; }

    RivlonAudioProcessor& plugin;
    AssetArchive archive;

    juce::Image headerImage, productLogo, makerLogo;
    juce::Font versionFont;
    QSBackground background{this};

    InstrumentChooser instrumentChooser{archive, *this, *this};
    PianoView piano;
    QSSwitchButton playSwitch;
    VUMeter outputMeter;
    QSTabButtons tabRow;
    PresetManagerController presets;

    // Before the pages: a control that goes in the middle of a drag still ends its gesture, which hides the tooltip.
    QSTooltip valueTooltip;
    GlobalTab globalTab;
    SequencerTab sequencerTab;
    InstrumentView instrumentView;
    VBlankFallback vBlankFallback{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RivlonAudioProcessorEditor)
};

} // namespace vispel
