#pragma once

#include "editor/sequencer/EventListView.h"

namespace vispel {

/// Edits one of a slot's two one-shot lists. A click in the strip below the plot opens or closes the nearest hit.
class OneShotSequencerView : public EventListView {
public:
    OneShotSequencerView();

    void setup(AssetArchive&, Sequencer&, EventKind listKind, const EditModeProvider&);

private:
    [[nodiscard]] std::optional<float> pressed(const Press&) override;
    void dragged(const DragStep&) override;
    void paintPattern(juce::Graphics&, const Plot&) const override;

    /// Of all hits, or of those within reach of the press.
    [[nodiscard]] std::optional<EventNode> findNearestHit(float beat) const;
    [[nodiscard]] std::optional<EventNode> findNearestHitInReach(const Press&) const;
    void paintStrokeLevels(juce::Graphics&, const Plot&) const;
    void paintHit(juce::Graphics&, const Plot&, const EventNode& hit, bool hidesNextHit) const;

    EventKind kind = EventKind::oneShots1;
    EventId selected = 0;
    juce::Image multipleNotesImage;
};

} // namespace vispel
