#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace vispel {

/// Where everything on the global page lies, in the page's logical pixels. From the left: the channel strips, the
/// master column, the reverb above the room, and the tone knobs; Pitch and Harmonics are below the room.
struct GlobalLayout {
    using Area = juce::Rectangle<int>;

    static constexpr std::size_t stripCount = 7, firstOneShotStrip = 3;

    struct Strip {
        Area curve, knob, meter, fader, icon;
    };

    struct Effect {
        Area onOff, chooser, level;
        Area popup; ///< In the window's coordinates.
    };

    GlobalLayout(int pageWidth, int pageHeight, int windowHeight);

    /// In any window that is lower than the default.
    bool compact;

    std::array<Strip, stripCount> strips;
    Area pan, leftMeter, rightMeter, masterFader;
    Effect reverb, room;
    Area decay, pitch, harmonics, bass, mid, treble;

    /// Lines, one pixel thick.
    std::vector<Area> separators, oneShotBracket;
    Area oneShotCaption;
};

} // namespace vispel
