#pragma once

#include "content/sound/instruments/Filters.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

// What an instrument is made of. Levels compare energies, and a ring time is the time to fall by 60 dB.

namespace vispel::content {

/// A quantity that follows the player's effort, from the softest or slowest (0) to the hardest or fastest (1).
struct ByEffort {
    float soft = 0, hard = 0;

    [[nodiscard]] float at(float effort) const { return std::lerp(soft, hard, effort); }
};

/// One of the few modes that give a body its pitch, with its level when struck at the centre and at the edge.
struct Partial {
    float hz = 0, centreDb = 0, edgeDb = 0, ringSeconds = 0;
};

/// The hundreds of further modes, which are heard as the material.
struct Overtones {
    float levelDb = 0;
    Band band{};
    float spacingHz = 25;     ///< Close modes blur into noise; sparse ones clang.
    float ringSeconds = 0.2f; ///< At 1 kHz.
    float ringSlope = 0.6f;   ///< Ring times fall as frequency to this power.
};

struct Body {
    std::array<Partial, 8> partials{}; ///< From the lowest up. Those left at 0 Hz are unused.
    Overtones overtones{};
    float glidePercent = 0; ///< How sharp the hardest hit starts, by stretching a skin.
    /// A hand that lands flat on a plate over a box of air shoves that air out at once: the partials below this are
    /// heard together and from their crest, so that a bass hit is loud within a millisecond. Others set off from rest,
    /// and a low one takes a cycle to swell.
    float crestBelowHz = 0;
};

/// Corrugation, dimples or a seam, which chop the friction into a rasp.
struct Ridges {
    ByEffort perSecond{};
    float depth = 0;
};

/// Rust, sand or loose fibres, on which single bristles catch.
struct Grit {
    float perSecond = 0;
    float levelDb = -20;
};

/// What bristles sound like on the instrument. Levels are against their own hiss.
struct Surface {
    Band band{};
    float overtonesDb = 0;
    float partialsDb = -14;
    float muteSeconds = 0.8f; ///< The ring time that a resting brush leaves.
    float grainDb = 1.1f;     ///< The flutter of bristles sticking and slipping.
    Ridges ridges{};
    Grit grit{};
    std::optional<Hollow> hollow{};
    /// A head or a thin plate, light enough that sweeping bristles drive all its partials, the lowest too.
    bool skin = false;
};

/// Loose parts that a hit throws about: snare wires, jingles, chains.
struct Rattle {
    Body part{};
    int partCount = 4;
    float mistuning = 0.025f;      ///< How far the parts differ in pitch, as the deviation of a factor.
    float collisionsPerSecond = 0; ///< Of each part.
    float riseMs = 5;
    float settleSeconds = 0.3f;
    float buzzHz = 0;          ///< Wires strike in time with the head that they lie on.
    float throughBodyDb = -10; ///< What the collisions wake in the instrument, against the parts' own sound.
    ByEffort hitDb{};          ///< Against the body's thump.
    ByEffort sweepDb{};        ///< Against the bristles.
};

/// What an instrument is struck with.
struct Beater {
    ByEffort contactMs{}; ///< A long contact leaves only the low modes.
    ByEffort spreadMs{};  ///< From the first bristle or finger to the full weight.
    ByEffort scratchDb{}; ///< The friction of landing, against the body's thump.
    int clumps = 1;       ///< A brush puts its weight down in several, each a blow of its own.
};

inline constexpr float unmuted = 1000;

struct Stroke {
    Beater beater{};
    float position = 0;          ///< From the centre (0) to the edge (1).
    float muteSeconds = unmuted; ///< The ring time left by a hand or a brush that stays down.
    float dragMs = 0;            ///< How long the beater scrapes on after landing.
    float scratchDb = 0;         ///< Added to the beater's.
    float rattleDb = 0;          ///< Added to the rattle's.
    /// The loose parts sound duller above this: jingles that the frame shakes slide on their pins more than they clash.
    float rattleHighHz = 20000;
    float levelDb = 0; ///< For sounds that ring so long that they pile up in a groove.
};

/// The way from the instrument to the sample.
struct Microphone {
    Band band{.lowHz = 22};
    float boothDb = -20; ///< The reflections that even a close microphone hears.
    float drive = 0;     ///< Above 0, saturation; at 1 the peaks begin to flatten.
};

/// The low strokes fill the first one-shot lane and the high ones the second, so a groove suits every instrument.
struct Recipe {
    std::string_view archiveName{};
    Body body{};
    Surface surface{};
    std::optional<Rattle> rattle{};
    Stroke lowClosed{}, lowOpen{}, highClosed{}, highOpen{};
    Microphone microphone{};
};

/// The eighteen instruments, in the order of the instrument menu.
[[nodiscard]] std::span<const Recipe> allRecipes();

} // namespace vispel::content
