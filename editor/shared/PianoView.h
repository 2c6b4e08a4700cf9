#pragma once

#include "engine/KeyMap.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace vispel {

/// The header's two octaves. In the lower one a dot fades on each key that was just played; in the upper one a dot
/// marks the pattern slot. The dots are placed for a view of 170 by 64 pixels, with white keys 12 pixels wide.
class PianoView : public juce::Component {
public:
    /// In a low window the view's empty margin lies over the page, whose clicks it must not take.
    PianoView() { setInterceptsMouseClicks(false, false); }

    /// Both repaint only when a dot changes.
    void setShownSlot(int slot);
    /// Call on every tick, with the keys that were played since the last.
    void setActiveKeys(const std::array<bool, keysPerOctave>& hits);

    void paint(juce::Graphics&) override;

    juce::Image backgroundImage;

private:
    /// `key` counts semitones from the lowest C.
    static void drawKey(juce::Graphics&, std::size_t key, float opacity);

    std::array<int, keysPerOctave> glowTicksLeft{};
    int shownSlot = 0;
};

} // namespace vispel
