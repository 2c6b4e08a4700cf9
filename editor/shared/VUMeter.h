#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace vispel {

/// The header's output meter: two bars that jump up at once and fall by a tenth of their level with every call.
class VUMeter : public juce::Component {
public:
    /// Call on every tick. Repaints only when a bar has visibly moved.
    void setLevels(float leftDb, float rightDb);

    void paint(juce::Graphics&) override;

private:
    [[nodiscard]] float barHeightFor(float level) const;

    std::array<float, 2> levels{}; // Linear.
};

} // namespace vispel
