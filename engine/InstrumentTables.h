#pragma once

#include <array>

namespace vispel {

inline constexpr int instrumentCount = 18;

/// An instrument's archive in the "appdata" folder, and the name that the window gives it.
struct InstrumentRow {
    const char* archive;
    const char* label;
};

/// States store the index, so the order never changes. Some archives are named otherwise than what they hold:
/// "Tambourine.qsa" is the pandeiro and "Pandeiro.qsa" the tambourine.
inline constexpr std::array<InstrumentRow, instrumentCount> InstrumentArchiveTable{{
    {"Bodhran.qsa", "Frame Drum"},
    {"Cajon.qsa", "Cajon"},
    {"Pancake.qsa", "Pancake"},
    {"CymbalChains.qsa", "Cymbal Chains"},
    {"Djembe.qsa", "Djembe"},
    {"Guira.qsa", "Guira"},
    {"CardboardPipe.qsa", "Cardboard Pipe"},
    {"MetalSpade.qsa", "Metal Spade"},
    {"IronSticks.qsa", "Iron Sticks"},
    {"Snare1.qsa", "Snare drum 1"},
    {"Snare2.qsa", "Snare drum 2"},
    {"Snare3.qsa", "Snare drum 3"},
    {"PizzaBox.qsa", "Pizza Box"},
    {"Tambourine.qsa", "Pandeiro"},
    {"Pandeiro.qsa", "Tambourine"},
    {"Bakestone.qsa", "Bakestone"},
    {"hink.qsa", "Rusty Bucket"},
    {"snare.qsa", "LOFI Snare"},
}};

/// A resonance of an instrument's body, and how far the Harmonics control may boost or cut it.
struct Resonance {
    float frequencyHz, q, gainDb;
};

using Resonances = std::array<Resonance, 2>;

inline constexpr std::array<Resonances, instrumentCount> InstrumentResonanceTable{{
    {{{244, 6, 6}, {482, 6.2f, 8.3f}}},
    {{{120, 4, 6}, {198, 4.5f, 7.4f}}},
    {{{159, 5.6f, 6.3f}, {630, 9.6f, 7.3f}}},
    {{{272, 5.3f, 10.5f}, {525, 13, 10.4f}}},
    {{{284, 6.6f, 9.1f}, {442, 15, 8.7f}}},
    {{{350, 6.6f, 14}, {840, 13, 12.3f}}},
    {{{1240, 1.6f, 6}, {2860, 3.8f, 9.1f}}},
    {{{163, 3.1f, 9}, {555, 9.6f, 17}}},
    {{{384, 3.2f, 9}, {915, 2.8f, 8.5f}}},
    {{{665, 5.9f, 8}, {905, 4, 12.5f}}},
    {{{905, 5.3f, 13.5f}, {2500, 2.9f, 12}}},
    {{{177, 2.2f, 6}, {494, 5, 12.5f}}},
    {{{118, 4, 7.7f}, {254, 5.6f, 9}}},
    {{{214, 4.6f, 5.1f}, {486, 11, 12.3f}}},
    {{{302, 4.5f, 9}, {525, 9.6f, 13.3f}}},
    {{{114, 1.2f, 9}, {740, 2.1f, 8.1f}}},
    {{{197, 3.6f, 7}, {398, 16, 10}}},
    {{{165, 2.8f, 6}, {390, 9.6f, 8.2f}}},
}};

} // namespace vispel
