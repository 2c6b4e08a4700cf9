#pragma once

#include "editor/sequencer/PatternView.h"

namespace vispel {

/// What the stroke view and the one-shot views share. Each edits one of a slot's three event lists, and shows the
/// other two faintly for orientation.
class EventListView : public PatternView {
public:
    /// On the grid of whole beats, nothing snaps.
    [[nodiscard]] float snapTime(float beat) const override;

protected:
    using PatternView::PatternView;

    [[nodiscard]] EventList& getList(EventKind) const;
    /// An event is picked up anywhere on its bar, which for this purpose reaches down to the foot of the view and so
    /// takes in the strip below the plot.
    [[nodiscard]] bool reaches(const Press&, const EventNode&, float lengthBeats = 0) const;
    [[nodiscard]] static juce::Colour colourOf(EventKind);
    void paintOneShotDots(juce::Graphics&, const Plot&, EventKind) const;

private:
    [[nodiscard]] PatternState getPatternState() const override;
    [[nodiscard]] const juce::CriticalSection& getPatternLock() const override;
    [[nodiscard]] std::optional<double> getPlayPosition() const override;
    void paintNotice(juce::Graphics&) const override;
};

} // namespace vispel
