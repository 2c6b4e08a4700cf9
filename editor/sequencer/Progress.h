#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// The playhead bar under a view. It repaints only the pixels that the end of the bar has crossed.
class Progress : public juce::Component {
public:
    Progress();

    /// Call on every tick, with 0..1. A move forward glides over two ticks, which hides the size of the host's
    /// blocks; a move back, as when the pattern wraps, is immediate.
    void setPosition(float position);
    [[nodiscard]] float getBarPosition() const { return barPosition; }

    void paint(juce::Graphics& g) override;

private:
    void moveBarTo(float position);

    float barPosition = 0, target = 0;
    int ticksLeft = 0;
};

} // namespace vispel
