#pragma once

#include "engine/sequencer/Sequencer.h"

namespace vispel::content {

// These three are in the order of the window's lists, and named after the labels there.
enum class Instrument {
    frameDrum,
    cajon,
    pancake,
    cymbalChains,
    djembe,
    guira,
    cardboardPipe,
    metalSpade,
    ironSticks,
    snareDrum1,
    snareDrum2,
    snareDrum3,
    pizzaBox,
    pandeiro,
    tambourine,
    bakestone,
    rustyBucket,
    lofiSnare
};
enum class Room { studio, bedroom, booth, metalSpace, reflective, ruralLibrary, boomy, garage, workshop };
enum class Reverb { classicHall, brightNight, concreteHouse, woodCube, dampingWalls, containerBox };

/// A preset as its designer thinks of it. Decibels count from a control's default.
struct FactoryPreset {
    const char* name;
    Instrument instrument;
    struct {
        Room choice;
        float level; ///< 0..1.
    } room;
    struct {
        Reverb choice;
        float level; ///< 0..1.
        float decaySeconds;
    } reverb;
    struct {
        float bassDb = 0, midsDb = 0, trebleDb = 0;
        float semitones = 0;
        float harmonics = 0; ///< From -1, the deepest cut, to 1.
    } tone{};
    struct {
        float sweepDb = 0; ///< The brush, with its on and off sounds.
        float hitsDb = 0;  ///< The four one-shots.
        float volumeDb = 0;
    } mix{};
    /// The names of the sequences on the keys C to B.
    std::array<const char*, Sequencer::numSlots> slots;
};

/// The response curve of every factory preset's one-shots. Much flatter than the default of 1.7, under which ghost
/// notes drown in the sweep: from velocity 30 to 127 a hit grows by 10 dB, and with the hits' own rise by some 14, as
/// real brushed snares and hand drums do from their softest to their hardest strokes.
inline constexpr float factoryHitCurve = 0.8f;

struct PresetCategory {
    const char* name;
    std::span<const FactoryPreset> presets;
};

/// In the order in which the plug-in lists them.
[[nodiscard]] std::span<const PresetCategory> factoryPresets();

} // namespace vispel::content
