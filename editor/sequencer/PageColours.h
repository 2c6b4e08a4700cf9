#pragma once

#include <juce_graphics/juce_graphics.h>

/// The colours that the sequencer page draws with.
namespace vispel::PageColours {

inline const juce::Colour panel{0x19ffffff};
inline const juce::Colour rule{0x20ffffff};
inline const juce::Colour grid{0xff595959};
inline const juce::Colour playheadTrack{0xff939497};
inline const juce::Colour playhead{0xffdbbf40};

inline const juce::Colour envelope{0xff7fa3d4};
inline const juce::Colour envelopePointCentre{0x80282a2f};
inline const juce::Colour eventsTitle{0xffbb5a58};
inline const juce::Colour stroke{0xffb45350};
inline const juce::Colour strokeGrip{0x33000000};
inline const juce::Colour firstOneShots{0xffbd10e0};
inline const juce::Colour secondOneShots{0xff7ed321};

/// For a stroke's body, and for the events of the lists that a view does not edit.
inline constexpr juce::uint8 faintAlpha = 0x80;

} // namespace vispel::PageColours
