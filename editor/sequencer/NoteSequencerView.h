#pragma once

#include "editor/sequencer/EventListView.h"

namespace vispel {

/// Edits a slot's brush strokes. A stroke is dragged by its nearer edge, and never past its neighbours.
class NoteSequencerView : public EventListView {
public:
    using PatternView::setup;

private:
    enum class Edge { start, end };

    struct Grip {
        EventId stroke = 0;
        Edge edge = Edge::start;
        float beatAtPress = 0, endAtPress = 0;
    };

    [[nodiscard]] std::optional<float> pressed(const Press&) override;
    void dragged(const DragStep&) override;
    void paintPattern(juce::Graphics&, const Plot&) const override;

    [[nodiscard]] EventList& getStrokes() const { return getList(EventKind::strokes); }
    /// Of all strokes, or of those within reach of the press.
    [[nodiscard]] std::optional<Grip> findNearestEdge(const Press&, bool onlyWithinReach) const;
    [[nodiscard]] bool hasRoomFor(const Press&) const;
    [[nodiscard]] std::optional<Grip> addStroke(const Press&);

    Grip grip;
};

} // namespace vispel
