/*
 * Draws dots over a picture of two octaves: fading ones for played keys below, a steady one for
 * the slot above. A countdown per key, refreshed by setActiveKeys, gives paint the opacity.
 */
#include "editor/shared/PianoView.h"

#include "widgets/kit/Images.h"

namespace vispel {
namespace {

// A hit starts at full opacity and loses a tenth per tick, so the dot is gone ten ticks later.
constexpr int glowTicks = 10;

/// For each pitch class, its own white key or the one to its left.
constexpr std::array<std::size_t, keysPerOctave> whiteKeyOf{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr std::size_t whiteKeysPerOctave = 7;

constexpr float whiteKeyWidth = 12, dotSize = 4;
constexpr juce::Point whiteKeyDot{5.5f, 40.0f}, blackKeyDot{10.5f, 29.0f};
constexpr float upperBlackKeyShift = 0.5f;

const juce::Colour dotOnWhite{0xff323232}, dotOnBlack{0xffeeeeee};

} // namespace

void PianoView::setShownSlot(int slot) {
    if (std::exchange(shownSlot, slot) != slot)
        repaint();
}

void PianoView::setActiveKeys(const std::array<bool, keysPerOctave>& hits) {
    const auto before = glowTicksLeft;
    for (std::size_t key = 0; key < keysPerOctave; ++key)
        glowTicksLeft[key] = hits[key] ? glowTicks : std::max(0, glowTicksLeft[key] - 1);
    if (glowTicksLeft != before)
        repaint();
}

void PianoView::paint(juce::Graphics& g) {
    drawStretchedImage(g, backgroundImage, getLocalBounds().toFloat());
    // Adding an octave puts the slot in the upper half; slots therefore run from 0 to 11.
    drawKey(g, keysPerOctave + static_cast<std::size_t>(shownSlot), 1);
    for (std::size_t key = 0; key < keysPerOctave; ++key)
        if (glowTicksLeft[key] > 0)
            drawKey(g, key, static_cast<float>(glowTicksLeft[key]) / glowTicks);
}

void PianoView::drawKey(juce::Graphics& g, std::size_t key, float opacity) {
    const std::size_t octave = key / keysPerOctave, pitchClass = key % keysPerOctave;
    // A black key shares its white key with the semitone before it: pitch class 1 maps to 0 like
    // its neighbour, while 5 maps to 3 after 2 and is white.
    const bool isBlack = pitchClass > 0 && whiteKeyOf[pitchClass] == whiteKeyOf[pitchClass - 1];

    auto dot = isBlack ? blackKeyDot : whiteKeyDot;
    // Key 19 is octave 1, pitch class 7: (7 + 4) * 12 + 5.5 puts its dot at 137.5.
    dot.x += static_cast<float>(octave * whiteKeysPerOctave + whiteKeyOf[pitchClass]) * whiteKeyWidth;
    if (isBlack && octave > 0)
        dot.x += upperBlackKeyShift;

    g.setColour((isBlack ? dotOnBlack : dotOnWhite).withAlpha(opacity));
    g.fillEllipse(dot.x, dot.y, dotSize, dotSize);
}

} // namespace vispel
