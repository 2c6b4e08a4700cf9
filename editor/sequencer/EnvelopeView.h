#pragma once

#include "editor/sequencer/ControllerChooser.h"
#include "editor/sequencer/PatternView.h"

namespace vispel {

/// Edits a slot's envelope: a drag moves the point under the mouse, or else bends the segment there. While a MIDI
/// controller takes the envelope's place, the view offers the choice of that controller instead.
class EnvelopeView : public PatternView {
public:
    void setup(AssetArchive&, Sequencer&, PlaybackEngine&, const EditModeProvider&, juce::Component& popupParent);

    void refresh() override;
    [[nodiscard]] float snapTime(float beat) const override { return snapWithin(beat, endClearanceBeats); }

    void resized() override;

private:
    enum class DragKind { point, handle };

    [[nodiscard]] PatternState getPatternState() const override;
    [[nodiscard]] const juce::CriticalSection& getPatternLock() const override { return getEnvelope().getLock(); }
    [[nodiscard]] std::optional<double> getPlayPosition() const override;
    [[nodiscard]] std::optional<float> pressed(const Press&) override;
    void dragged(const DragStep&) override;
    void paintPattern(juce::Graphics&, const Plot&) const override;
    void paintNotice(juce::Graphics&) const override;

    [[nodiscard]] Envelope& getEnvelope() const;
    [[nodiscard]] bool isWithinReach(const Press&, const EnvelopePoint&) const;
    /// Gives `beat` back, for `pressed` to return.
    [[nodiscard]] float beginDrag(DragKind, const EnvelopePoint&, float beat);

    ControllerChooser controllerChooser;
    PointId selected = 0; ///< The dragged point, or the point that begins the bent segment.
    DragKind dragKind = DragKind::point;
};

} // namespace vispel
