#pragma once

#include "editor/global/DynamicsCurve.h"
#include "editor/global/GlobalLayout.h"
#include "editor/global/ParameterSlider.h"
#include "widgets/kit/QSImageKnob.h"
#include "widgets/kit/QSList.h"
#include "widgets/kit/QSMeters.h"
#include "widgets/kit/QSSwitchButton.h"
#include "widgets/kit/QSTab.h"

#include <atomic>
#include <span>

namespace vispel {

class AssetArchive;
class RivlonAudioProcessor;

/// The mixer page: a strip for each sound of the instrument, the master, the reverb, the room, and the tone and voice
/// knobs. Message thread only.
class GlobalTab : public QSTab, private QSList::Delegate, private QSSwitchButton::Delegate {
public:
    /// Call once, before the page is given a size. The editor, the delegate and the processor must outlive the page.
    /// The choosers open inside the editor, whose height also decides between the compact and the normal layout.
    void setup(AssetArchive&, juce::Component& editorWindow, QSParameterDelegate&, RivlonAudioProcessor&);

    /// Call on every tick, with the output's linear peaks. Takes and clears the channels' own peaks.
    void updateMeters(float outputLeft, float outputRight);
    /// Shows the room's and the reverb's settings, which are not parameters.
    void updateFromProcessor();

    void resized() override;
    void moved() override;

private:
    struct Strip {
        void place(const GlobalLayout::Strip&);

        QSSlider fader;
        QSImageKnob curveKnob;
        DynamicsCurve curve;
        QSMeters meter;
        juce::Image icon;
    };

    /// The controls that the room and the reverb both have.
    struct Effect {
        void place(const GlobalLayout::Effect&);

        QSSwitchButton offSwitch;
        QSListButton button;
        QSList list;
        QSImageKnob level;
    };

    struct KnobImages {
        juce::Image front, back;
    };

    /// Pitch and Harmonics are larger where there is room.
    struct VoiceKnob {
        explicit VoiceKnob(const char* name) : label(name) {}
        void place(GlobalLayout::Area, bool isCompact, const QSLabelStyle& labelBelow);

        QSImageKnob knob;
        juce::String label;
        KnobImages compact, normal;
    };

    void paintBackground(juce::Graphics&, float width, float height) override;
    void listItemSelected(QSList*, QSListItem*) override;
    void switchChanged(QSSwitchButton*, bool off) override;

    void setupStrips(AssetArchive&, const KnobImages&);
    void setupMaster(AssetArchive&, const KnobImages&);
    void setupEffects(AssetArchive&, const KnobImages&);
    void setupEffect(Effect&, AssetArchive&, const char* name, std::span<const char* const> choices);
    void setupToneAndVoice(AssetArchive&, const KnobImages&);
    void setupFader(QSSlider&, AssetArchive&, int index, const char* label, const char* handle);
    void setupKnob(QSImageKnob&, int index, const juce::String& label, const KnobImages&);
    void setupMeter(QSMeters&);
    void addBound(QSParameterComponent&);

    [[nodiscard]] GlobalLayout makeLayout() const { return {getWidth(), getHeight(), editor->getHeight()}; }
    [[nodiscard]] std::atomic<float>& peakOfStrip(std::size_t strip) const;
    void refreshCurves();

    juce::Component* editor = nullptr;
    QSParameterDelegate* parameters = nullptr;
    RivlonAudioProcessor* processor = nullptr;

    juce::Image backgroundImage;
    QSLabelStyle faderLabelStyle, knobLabelStyle;
    juce::Font captionFont;

    std::array<Strip, GlobalLayout::stripCount> strips;
    QSSlider masterFader;
    QSMeters leftMeter, rightMeter;
    QSImageKnob pan, bass, mid, treble;
    VoiceKnob pitch{"Pitch"}, harmonics{"Harmonics"};
    Effect room, reverb;
    ParameterSlider decay;
};

} // namespace vispel
