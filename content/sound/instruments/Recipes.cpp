/*
 * Sets out eighteen instruments as compile-time constants. Beaters and small bodies for loose
 * parts are defined ahead of their users, and each recipe joins a body, a surface and four
 * strokes, with a rattle or a microphone where it needs one. A field that is left out takes its
 * default from Recipe.h, so a default changed there alters every recipe that leaves it out.
 * allRecipes() hands the list to the build, where record() seeds its random numbers from the
 * archive name: renaming an archive changes the detail of its sound as well as its file.
 */
#include "content/sound/instruments/Recipe.h"

// Partials are {Hz, dB at the centre, dB at the edge, ring seconds} and bands {low, knee, high} in Hz. In each body
// the two partials marked "Harmonics" lie where the engine's control of that name boosts and cuts.

namespace vispel::content {
namespace {

/// A wire brush is mostly hiss when it taps, and gets darker as it wakes the body, until a hard tap is nearly all skin.
/// Even then its wires take some 15 ms to land, which is what tells a brush from a stick.
constexpr Beater brush{.contactMs = {2.6f, 1.9f}, .spreadMs = {20, 17}, .scratchDb = {9, -11}, .clumps = 3};
// Contact is about half the brush's, 1.3 to 1.1 ms against 2.6 to 1.9, so a slap keeps more of the
// high modes. ByEffort::at() interpolates in dB, so at effort 0.5 the friction is 11 - 23 * 0.5 =
// -0.5 dB, about level with the thump. A stroke's own scratchDb shifts the whole line: Snare2's
// open slap, at -3, runs from 8 down to -15 dB.
constexpr Beater brushSlap{.contactMs = {1.3f, 1.1f}, .spreadMs = {17, 16}, .scratchDb = {11, -12}, .clumps = 3};
/// A slap that glances off, so that its wires are heard as much as what they strike, however hard it lands.
constexpr Beater glancingBrushSlap{.contactMs = {1.3f, 0.8f}, .spreadMs = {12, 7}, .scratchDb = {5, -1}};
/// The tips of the wires alone, on things too stiff to give.
constexpr Beater brushTip{.contactMs = {0.65f, 0.2f}, .spreadMs = {6, 3}, .scratchDb = {0, -4}};
/// A thick bundle of reeds.
constexpr Beater broom{.contactMs = {2.8f, 1.4f}, .spreadMs = {9, 5}, .scratchDb = {-8, -13}};
// The friction rises a little with effort, where a brush's falls, and stays far below the thump:
// -20 dB is a hundredth of the energy. Clumps are left at 1, so the hand lands as a single blow.
// Both flat palms below read their scratchDb from here, and flatPalm its contact too, so a change
// made for the pandeiro also reaches the djembe and the cajon.
constexpr Beater palm{.contactMs = {3.6f, 1.7f}, .spreadMs = {4, 2.5f}, .scratchDb = {-20, -16}};
// The weight arrives as fast as the palm's, but contact lasts only about a third as long, which
// lets higher modes sound. Strokes turn the friction up where the scrape should lead: the guira's
// open low stroke adds 16 dB to -13 and -10, which puts it 3 to 6 dB above the thump.
constexpr Beater fingers{.contactMs = {1.3f, 0.55f}, .spreadMs = {4, 2.5f}, .scratchDb = {-13, -10}};
// The shortest contact and the quickest landing of all the beaters, so it wakes the highest modes
// and starts most sharply. At effort 0.5 the contact is 0.265 ms. Only high strokes near the edge
// use it, on cymbalChains, metalSpade, ironSticks and bakestone. Its friction is low, and four of
// those five strokes raise it by 3 to 7 dB.
constexpr Beater rod{.contactMs = {0.4f, 0.13f}, .spreadMs = {1, 0.5f}, .scratchDb = {-16, -13}};
/// A bass stroke lands the whole hand flat and at once, where a tone or a slap leads with the fingers.
constexpr ByEffort flatLandingMs{1.5f, 1};
// Only the landing differs from fingers: the full weight is down in 1.5 to 1 ms instead of 4 to
// 2.5. Contact and friction are read from that constant, so the two cannot drift apart. The
// designators have to keep the order of the fields in Beater, or this does not compile. It serves
// one stroke, the djembe's open bass.
constexpr Beater flatFingers{.contactMs = fingers.contactMs, .spreadMs = flatLandingMs, .scratchDb = fingers.scratchDb};
// The longer contact, 3.6 to 1.7 ms, leaves fewer high modes than flatFingers does. It serves the
// djembe's closed bass, where the hand also stays down and cuts the ring to 0.28 s. That stroke
// adds 4 dB to the friction, which then runs from -16 to -12 dB.
constexpr Beater flatPalm{.contactMs = palm.contactMs, .spreadMs = flatLandingMs, .scratchDb = palm.scratchDb};
/// On a box the flat palm stays down for longer, its soft flesh pressed into a thin plate that gives: it shoves the
/// air out through the hole more than it rings the plate.
constexpr Beater boxBassPalm{.contactMs = {4.5f, 3.2f}, .spreadMs = flatLandingMs, .scratchDb = palm.scratchDb};

// Takes the band because it is the only property of a wire's body that varies between the
// instruments here. The partials stay at 0 Hz and so unused, and none of them gives the wire a
// pitch. The low slope keeps the ring from collapsing higher up: at 8 kHz it is 0.02 / 8^0.3 s,
// about 11 ms, where the default slope of 0.6 would leave under 6. It must stay constexpr, since
// constexpr recipes call it.
constexpr Body snareWire(const Band& band) {
    return {.overtones = {.band = band, .spacingHz = 60, .ringSeconds = 0.02f, .ringSlope = 0.3f}};
}

// Seven partials are set, and the eighth stays at 0 Hz, unused. Position decides which of them
// lead: the low strokes, at 0.1, are near the centre, where 82 Hz is loudest, and the high ones,
// at 0.9, are near the edge, where it drops to -13 dB and both harmonics reach 1. The closed ring
// times, 0.31 and 0.21 s, are below the shortest partial's 0.4, so they cut every partial short.
// With a glide of 5 percent the hardest hit starts the lowest near 86 Hz.
constexpr Recipe frameDrum{
    .archiveName = "Bodhran.qsa",
    .body = {.partials = {{{82, 0, -13, 0.9f},
                           {133, -9, -3, 0.75f},
                           {181, -13, -4, 0.6f},
                           {244, -4, 1, 0.65f}, // Harmonics
                           {297, -13, -5, 0.45f},
                           {361, -15, -6, 0.4f},
                           {482, -7, 1, 0.45f}}}, // Harmonics
             .overtones = {.levelDb = -4, .band = {330, 900, 9000}, .spacingHz = 19, .ringSeconds = 0.22f},
             .glidePercent = 5},
    .surface = {.band = {600, 2400, 9000}, .overtonesDb = 4, .partialsDb = -9, .grainDb = 1.3f, .skin = true},
    .lowClosed = {.beater = broom, .position = 0.1f, .muteSeconds = 0.31f},
    .lowOpen = {.beater = broom, .position = 0.1f, .scratchDb = -2},
    .highClosed = {.beater = glancingBrushSlap, .position = 0.9f, .muteSeconds = 0.21f, .scratchDb = -4},
    .highOpen = {.beater = glancingBrushSlap, .position = 0.9f, .scratchDb = -8}};

// The crest limit of 300 Hz takes in the partials at 76, 120 and 198 Hz and leaves out those from
// 338 up. Without it the lowest would take a cycle, some 13 ms, to swell, and a partial moved
// across the limit changes its attack. The wires hardly sound in the bass: hitDb less 12 gives -29
// to -25 dB for the open low stroke, while the open high one adds 3 for -14 to -10. They buzz at
// the second partial's 120 Hz, so retune the two together.
constexpr Recipe cajon{
    .archiveName = "Cajon.qsa",
    .body = {.partials = {{{76, 3, -22.4f, 0.5f},
                           {120, -3, -13.9f, 0.52f}, // Harmonics
                           {198, -6, -6.6f, 0.42f},  // Harmonics
                           {338, -9, 0.8f, 0.28f},
                           {447, -7, -0.7f, 0.26f},
                           {571, -9, 0, 0.3f},
                           {742, -16, -5, 0.22f}}},
             .overtones = {.levelDb = -5, .band = {260, 600, 9000}, .spacingHz = 38, .ringSeconds = 0.12f},
             .glidePercent = 2,
             .crestBelowHz = 300}, // The box's air and the lowest modes of its front plate.
    .surface = {.band = {700, 3200, 9000},
                .overtonesDb = 4,
                .partialsDb = -10,
                .grainDb = 0.8f,
                .hollow = Hollow{571, 0.45f},
                .skin = true},
    .rattle = Rattle{.part = snareWire({1700, 7000, 11000}),
                     .collisionsPerSecond = 700,
                     .riseMs = 2,
                     .settleSeconds = 0.22f,
                     .buzzHz = 120,
                     .hitDb = {-17, -13},
                     .sweepDb = {-24, -18}},
    .lowClosed = {.beater = boxBassPalm, .position = 0.05f, .muteSeconds = 0.4f, .scratchDb = -10, .rattleDb = -16},
    .lowOpen = {.beater = boxBassPalm, .position = 0.05f, .scratchDb = -6, .rattleDb = -12},
    .highClosed = {.beater = fingers, .position = 0.95f, .muteSeconds = 0.24f, .rattleDb = 2},
    .highOpen = {.beater = fingers, .position = 0.9f, .scratchDb = -2, .rattleDb = 3},
    .microphone = {.boothDb = -17}};

/// A shallow single-headed drum with a fan of wires under its skin.
constexpr Recipe pancake{
    .archiveName = "Pancake.qsa",
    .body = {.partials = {{{159, -16, -9, 0.32f}, // Harmonics
                           {326, 0, -6, 0.42f},
                           {508, -9, -3, 0.28f},
                           {630, -3, 1, 0.36f}, // Harmonics
                           {748, -12, -5, 0.22f},
                           {871, -13, -5, 0.2f}}},
             .overtones = {.levelDb = -2, .band = {750, 2000, 11000}, .spacingHz = 42, .ringSeconds = 0.16f},
             .glidePercent = 3},
    .surface = {.band = {1300, 2000, 8000}, .overtonesDb = 1, .partialsDb = -8, .grainDb = 1.2f, .skin = true},
    .rattle = Rattle{.part = snareWire({1100, 3500, 10000}),
                     .collisionsPerSecond = 600,
                     .riseMs = 3,
                     .settleSeconds = 0.4f,
                     .buzzHz = 326,
                     .hitDb = {-8, -13},
                     .sweepDb = {-18, -13}},
    .lowClosed = {.beater = brush, .position = 0.1f, .muteSeconds = 0.2f, .scratchDb = -2},
    .lowOpen = {.beater = brush, .position = 0.1f, .scratchDb = -3},
    .highClosed = {.beater = brushSlap, .position = 0.9f, .muteSeconds = 0.18f},
    .highOpen = {.beater = brushSlap, .position = 0.9f, .scratchDb = -3, .rattleDb = 3}};

// Modes some 600 Hz apart make a link clang rather than hiss: between 4 and 16 kHz there is room
// for about twenty. The slope keeps its default of 0.6, so the 0.1 s of ring at 1 kHz is down to
// 0.1 / 4^0.6 s, about 44 ms, at 4 kHz. What lasts in cymbalChains is the clashing, which settles
// over 2.8 s, and not the ring of a link.
constexpr Body chainLink{.overtones = {.band = {4000, 15000, 16000}, .spacingHz = 600, .ringSeconds = 0.1f}};

// The partials lie at -7 dB or below and the overtones at 10, so the metal is heard as a dense
// wash more than as a pitch. A slope of 0.35 lets the top ring on: 4.8 s at 1 kHz is still about
// 2.3 s at 8 kHz. Both open strokes are lowered, by 2 and 1.5 dB, because sounds this long pile up
// in a groove. The chains are nearly as loud as the thump, with hitDb from -2 to 0.
constexpr Recipe cymbalChains{
    .archiveName = "CymbalChains.qsa",
    .body = {.partials = {{{272, -10, -12, 5}, // Harmonics
                           {347, -14, -15, 4.5f},
                           {418, -15, -17, 4.2f},
                           {525, -10, -9, 4.5f}, // Harmonics
                           {2410, -20, -8, 3.4f},
                           {3370, -20, -7, 2.8f}}},
             .overtones = {.levelDb = 10,
                           .band = {600, 12000, 14000},
                           .spacingHz = 27,
                           .ringSeconds = 4.8f,
                           .ringSlope = 0.35f}},
    .surface = {.band = {1200, 9000, 14000}, .overtonesDb = 9, .partialsDb = -12, .muteSeconds = 1.5f},
    .rattle = Rattle{.part = chainLink,
                     .partCount = 5,
                     .collisionsPerSecond = 65,
                     .riseMs = 12,
                     .settleSeconds = 2.8f,
                     .throughBodyDb = -5,
                     .hitDb = {-2, 0},
                     .sweepDb = {-2, 0}},
    .lowClosed = {.beater = fingers, .position = 0.1f, .muteSeconds = 0.42f, .scratchDb = 8, .rattleDb = -2},
    .lowOpen = {.beater = fingers, .position = 0.1f, .scratchDb = 9, .levelDb = -2},
    .highClosed = {.beater = brushTip, .position = 0.9f, .muteSeconds = 0.28f, .rattleDb = 2},
    .highOpen = {.beater = rod, .position = 0.9f, .scratchDb = 7, .rattleDb = 2, .levelDb = -1.5f}};

// All eight partials are in use, and a ninth would not compile unless the array in Body grew. The
// 68 Hz bass falls from -3 dB at the centre to -26 at the edge, which makes position critical: the
// open bass strikes at 0.02, while the high strokes at 0.9 all but lose it and bring out 442 Hz.
// The crest limit is left at 0, so even the bass sets off from rest, over a cycle of about 15 ms.
constexpr Recipe djembe{
    .archiveName = "Djembe.qsa",
    .body = {.partials = {{{68, -3, -26, 1.05f},
                           {284, -6, -3, 0.42f}, // Harmonics
                           {442, -7, 2, 0.45f},  // Harmonics
                           {597, -9, -2, 0.34f},
                           {652, -9, -5, 0.3f},
                           {795, -12, -2, 0.3f},
                           {884, -11, -5, 0.26f},
                           {1004, -12, -5, 0.24f}}},
             .overtones = {.levelDb = 0, .band = {850, 1500, 9000}, .spacingHz = 48, .ringSeconds = 0.2f},
             .glidePercent = 3},
    .surface = {.band = {800, 3000, 10000},
                .overtonesDb = 3,
                .partialsDb = -7,
                .grainDb = 1.5f,
                .hollow = Hollow{295, -0.4f},
                .skin = true},
    .lowClosed = {.beater = flatPalm, .position = 0.2f, .muteSeconds = 0.28f, .scratchDb = 4},
    .lowOpen = {.beater = flatFingers, .position = 0.02f, .scratchDb = -1},
    .highClosed = {.beater = fingers, .position = 0.9f, .muteSeconds = 0.21f, .scratchDb = -4},
    .highOpen = {.beater = fingers, .position = 0.9f, .scratchDb = -2},
    .microphone = {.boothDb = -18}};

/// A dimpled steel cylinder under a wire comb. Its open strokes are long scrapes.
constexpr Recipe guira{
    .archiveName = "Guira.qsa",
    .body = {.partials = {{{350, -3, -8, 0.28f}, // Harmonics
                           {840, -2, -3, 0.28f}, // Harmonics
                           {1590, -8, -5, 0.3f},
                           {2560, -9, -3, 0.26f}}},
             .overtones =
                 {.levelDb = 6, .band = {1300, 8000, 14000}, .spacingHz = 75, .ringSeconds = 0.2f, .ringSlope = 0.5f}},
    .surface = {.band = {3000, 6000, 11000},
                .overtonesDb = -4,
                .partialsDb = -16,
                .ridges = {.perSecond = {55, 200}, .depth = 0.85f},
                .hollow = Hollow{560, 0.35f}},
    .lowClosed = {.beater = fingers, .position = 0.2f, .muteSeconds = 0.28f, .dragMs = 30, .scratchDb = 14},
    .lowOpen = {.beater = fingers, .position = 0.2f, .dragMs = 240, .scratchDb = 16, .levelDb = -1.5f},
    .highClosed = {.beater = brushTip, .position = 0.9f, .muteSeconds = 0.17f, .scratchDb = 10},
    .highOpen = {.beater = brushTip, .position = 0.9f, .dragMs = 130, .scratchDb = 12}};

/// An open tube of air, a little over a metre long, inside a dead wall with a spiral seam.
constexpr Recipe cardboardPipe{
    .archiveName = "CardboardPipe.qsa",
    .body = {.partials = {{{154, -4, -16, 0.3f},
                           {309, 0, -8, 0.26f},
                           {465, -2, -2, 0.21f},
                           {620, -4, -2, 0.18f},
                           {776, -7, -5, 0.14f},
                           {931, -12, -7, 0.14f},
                           {1240, 0, 2, 0.1f},    // Harmonics
                           {2860, 1, 5, 0.05f}}}, // Harmonics
             .overtones = {.levelDb = -2, .band = {500, 2500, 9000}, .spacingHz = 70, .ringSeconds = 0.06f}},
    .surface = {.band = {850, 3400, 8500},
                .overtonesDb = -1,
                .partialsDb = -8,
                .ridges = {.perSecond = {9, 24}, .depth = 0.12f},
                .hollow = Hollow{155.5f, 0.6f}},
    .lowClosed = {.beater = broom, .position = 0.15f, .muteSeconds = 0.15f, .scratchDb = 5},
    .lowOpen = {.beater = broom, .position = 0.05f, .scratchDb = 3},
    .highClosed = {.beater = brushTip, .position = 0.95f, .muteSeconds = 0.13f},
    .highOpen = {.beater = glancingBrushSlap, .position = 0.85f, .dragMs = 45, .scratchDb = -3},
    .microphone = {.boothDb = -31}};

// The glide is left at 0, so a hard hit keeps the pitch of a soft one. Bristles drive the partials
// at 0 dB against their own hiss, far above the default of -14. The 0.45 s that a resting brush
// leaves is what restrains them, as it is shorter than the ring of every partial, the least of
// which is 0.5. The open low stroke takes 7 dB from the friction of brushTip, leaving -7 to -11,
// while the open high one adds 6 to the rod's for -10 to -7.
constexpr Recipe metalSpade{
    .archiveName = "MetalSpade.qsa",
    .body = {.partials = {{{163, -4, -14, 0.5f}, // Harmonics
                           {555, 1, -1, 1},      // Harmonics
                           {872, -8, -4, 0.7f},
                           {1318, -7, -2, 0.8f},
                           {1764, -11, -2, 0.9f},
                           {2487, -12, -3, 0.7f}}},
             .overtones =
                 {.levelDb = 7, .band = {800, 4000, 13000}, .spacingHz = 120, .ringSeconds = 0.8f, .ringSlope = 0.45f}},
    .surface = {.band = {1300, 2600, 9500},
                .overtonesDb = 7,
                .partialsDb = 0,
                .muteSeconds = 0.45f,
                .grit = {.perSecond = 300, .levelDb = -7}},
    .lowClosed = {.beater = fingers, .position = 0.1f, .muteSeconds = 0.22f, .scratchDb = 4},
    .lowOpen = {.beater = brushTip, .position = 0.1f, .scratchDb = -7},
    .highClosed = {.beater = brushTip, .position = 0.9f, .muteSeconds = 0.17f},
    .highOpen = {.beater = rod, .position = 0.9f, .scratchDb = 6}};

// With modes about 1100 Hz apart there is room for only ten or so between 2.2 and 14 kHz, sparse
// enough to clang. Both loose bars of ironSticks share this body and differ just by the mistuning,
// left at 0.025, which is a few percent of pitch. Each collides 110 times a second, so blows of
// the pair come some 4.5 ms apart on average and their rings overlap.
constexpr Body ironBar{.overtones = {.band = {2200, 7000, 14000}, .spacingHz = 1100, .ringSeconds = 0.3f}};

/// Two free bars, at 384 and 915 Hz, each with its overtones at 2.76, 5.40 and 8.93 times that. They chatter.
constexpr Recipe ironSticks{
    .archiveName = "IronSticks.qsa",
    .body = {.partials = {{{384, -3, -12, 0.7f}, // Harmonics
                           {915, -3, -5, 0.8f},  // Harmonics
                           {1060, -4, -12, 0.8f},
                           {2074, -2, -8, 0.8f},
                           {2525, -10, 1, 0.9f},
                           {3429, -6, -6, 0.6f},
                           {4941, -11, 1, 0.6f},
                           {8171, -14, -2, 0.4f}}},
             .overtones =
                 {.levelDb = 3, .band = {1400, 8000, 15000}, .spacingHz = 300, .ringSeconds = 0.7f, .ringSlope = 0.4f}},
    .surface = {.band = {2400, 6000, 14000},
                .overtonesDb = 0,
                .partialsDb = -2,
                .muteSeconds = 0.3f,
                .ridges = {.perSecond = {28, 85}, .depth = 0.3f}},
    .rattle = Rattle{.part = ironBar,
                     .partCount = 2,
                     .collisionsPerSecond = 110,
                     .riseMs = 2,
                     .settleSeconds = 0.16f,
                     .hitDb = {-15, -10},
                     .sweepDb = {-16, -11}},
    .lowClosed = {.beater = brushTip, .position = 0.05f, .muteSeconds = 0.2f, .scratchDb = -8},
    .lowOpen = {.beater = brushTip, .position = 0.05f, .scratchDb = -10},
    .highClosed = {.beater = rod, .position = 0.95f, .muteSeconds = 0.15f, .scratchDb = 4},
    .highOpen = {.beater = rod, .position = 0.95f}};

/// A wooden jazz snare with a coated head.
constexpr Recipe snareDrum1{
    .archiveName = "Snare1.qsa",
    .body = {.partials = {{{228, 1, -6, 0.2f},
                           {312, -7, -6, 0.22f},
                           {401, -9, -3, 0.22f},
                           {528, -11, -4, 0.22f},
                           {665, -4, 1, 0.24f},   // Harmonics
                           {905, -5, 0, 0.24f}}}, // Harmonics
             .overtones = {.levelDb = -2, .band = {480, 1500, 11000}, .spacingHz = 32, .ringSeconds = 0.16f},
             .glidePercent = 3},
    .surface = {.band = {780, 3400, 12000}, .overtonesDb = 4, .partialsDb = -10, .skin = true},
    .rattle = Rattle{.part = snareWire({660, 3200, 11500}),
                     .collisionsPerSecond = 1500,
                     .riseMs = 7,
                     .settleSeconds = 0.6f,
                     .buzzHz = 228,
                     .throughBodyDb = -6,
                     .hitDb = {-4, -8},
                     .sweepDb = {-17, -13}},
    .lowClosed = {.beater = brush, .position = 0.1f, .muteSeconds = 0.26f},
    .lowOpen = {.beater = brush, .position = 0.1f, .scratchDb = -1},
    .highClosed = {.beater = brushSlap, .position = 0.85f, .muteSeconds = 0.28f},
    .highOpen = {.beater = brushSlap, .position = 0.85f, .scratchDb = -2, .rattleDb = 3}};

/// A tight brass piccolo snare, whose shell pings.
constexpr Recipe snareDrum2{
    .archiveName = "Snare2.qsa",
    .body = {.partials = {{{302, 0, -8, 0.17f},
                           {431, -8, -6, 0.2f},
                           {553, -9, -3, 0.24f},
                           {716, -11, -4, 0.23f},
                           {905, -3, 2, 0.26f}, // Harmonics
                           {1335, -13, -5, 0.26f},
                           {2500, 0, 7, 0.23f}}}, // Harmonics
             .overtones = {.levelDb = -1, .band = {700, 2800, 13000}, .spacingHz = 36, .ringSeconds = 0.17f},
             .glidePercent = 2.5f},
    .surface = {.band = {1150, 7000, 13500}, .overtonesDb = 1, .partialsDb = -9, .grainDb = 0.8f, .skin = true},
    .rattle = Rattle{.part = snareWire({850, 3200, 12000}),
                     .collisionsPerSecond = 2000,
                     .riseMs = 4,
                     .settleSeconds = 0.53f,
                     .buzzHz = 302,
                     .throughBodyDb = -6,
                     .hitDb = {-4, -10},
                     .sweepDb = {-16, -12}},
    .lowClosed = {.beater = brush, .position = 0.1f, .muteSeconds = 0.25f},
    .lowOpen = {.beater = brush, .position = 0.1f, .scratchDb = -1},
    .highClosed = {.beater = brushSlap, .position = 0.9f, .muteSeconds = 0.28f},
    .highOpen = {.beater = brushSlap, .position = 0.9f, .scratchDb = -3, .rattleDb = 2}};

/// A deep, slack snare with a rough calfskin head and loose wires.
constexpr Recipe snareDrum3{
    .archiveName = "Snare3.qsa",
    .body = {.partials = {{{177, -3, -5, 0.22f}, // Harmonics
                           {251, -3, -5, 0.2f},
                           {308, -6, -2, 0.23f},
                           {392, -12, -5, 0.2f},
                           {494, -4, 2, 0.22f}, // Harmonics
                           {611, -13, -6, 0.18f}}},
             .overtones = {.levelDb = -3, .band = {380, 1100, 9000}, .spacingHz = 28, .ringSeconds = 0.13f},
             .glidePercent = 4},
    .surface = {.band = {700, 3200, 12000},
                .overtonesDb = 5,
                .partialsDb = -11,
                .grainDb = 1.3f,
                .grit = {.perSecond = 900, .levelDb = -11},
                .skin = true},
    .rattle = Rattle{.part = snareWire({560, 2300, 10500}),
                     .collisionsPerSecond = 800,
                     .riseMs = 10,
                     .settleSeconds = 0.66f,
                     .buzzHz = 177,
                     .throughBodyDb = -6,
                     .hitDb = {-4, -8},
                     .sweepDb = {-14, -10}},
    .lowClosed = {.beater = brush, .position = 0.1f, .muteSeconds = 0.3f, .scratchDb = -1},
    .lowOpen = {.beater = brush, .position = 0.1f, .scratchDb = -2},
    .highClosed = {.beater = brushSlap, .position = 0.85f, .muteSeconds = 0.25f},
    .highOpen = {.beater = brushSlap, .position = 0.85f, .scratchDb = -2, .rattleDb = 3}};

// The ring of 25 ms at 1 kHz is less than half the 55 ms of the box's own overtones, so each flap
// stays dry. The level in pizzaBox depends on the stroke: hitDb runs from -17 to -11, and the open
// high stroke adds 4 for -13 to -7, while the closed low one takes 4 away for -21 to -15.
constexpr Body lidFlap{.overtones = {.band = {450, 1200, 6000}, .spacingHz = 110, .ringSeconds = 0.025f}};

/// Corrugated card over a shallow pocket of air, with a lid that flaps.
constexpr Recipe pizzaBox{
    .archiveName = "PizzaBox.qsa",
    .body = {.partials = {{{118, 0, -12, 0.28f}, // Harmonics
                           {254, -2, -1, 0.24f}, // Harmonics
                           {371, -10, -3, 0.12f},
                           {529, -11, -1, 0.1f},
                           {788, -14, -3, 0.08f}}},
             .overtones = {.levelDb = -2, .band = {300, 1300, 8000}, .spacingHz = 45, .ringSeconds = 0.055f},
             .glidePercent = 4},
    .surface = {.band = {600, 2800, 8000},
                .overtonesDb = 2,
                .partialsDb = -9,
                .ridges = {.perSecond = {45, 150}, .depth = 0.33f},
                .hollow = Hollow{1900, -0.35f}},
    .rattle = Rattle{.part = lidFlap,
                     .partCount = 2,
                     .collisionsPerSecond = 160,
                     .riseMs = 4,
                     .settleSeconds = 0.2f,
                     .hitDb = {-17, -11},
                     .sweepDb = {-24, -18}},
    .lowClosed = {.beater = broom, .position = 0.15f, .muteSeconds = 0.17f, .rattleDb = -4},
    .lowOpen = {.beater = broom, .position = 0.05f, .scratchDb = -1},
    .highClosed = {.beater = fingers, .position = 0.95f, .muteSeconds = 0.12f, .scratchDb = 7},
    .highOpen = {.beater = glancingBrushSlap, .position = 0.85f, .dragMs = 60, .scratchDb = -3, .rattleDb = 4},
    .microphone = {.boothDb = -29}};

// Jingles: a pair that clash damp each other within a few tens of milliseconds, and no two pairs are quite alike:
// what lasts is the clashing, not the ring of any one of them.
constexpr Body cuppedJingle{
    .partials = {{{3150, -7, -7, 0.045f}, {5300, -2, -2, 0.045f}, {7400, 0, 0, 0.04f}}},
    .overtones = {.levelDb = 3, .band = {2800, 9000, 13000}, .spacingHz = 120, .ringSeconds = 0.1f}};

/// A slack goatskin and dry, cupped jingles. The menu's "Pandeiro" loads the file of this name.
constexpr Recipe pandeiro{
    .archiveName = "Tambourine.qsa",
    .body = {.partials = {{{131, 0, -15, 0.55f},
                           {214, -4, -2, 0.45f}, // Harmonics
                           {289, -12, -4, 0.32f},
                           {372, -14, -5, 0.28f},
                           {486, -7, 2, 0.34f}}}, // Harmonics
             .overtones = {.levelDb = -4, .band = {480, 1100, 9000}, .spacingHz = 34, .ringSeconds = 0.16f},
             .glidePercent = 6},
    .surface = {.band = {700, 2600, 10000}, .overtonesDb = 3, .partialsDb = -8, .grainDb = 1.3f, .skin = true},
    .rattle = Rattle{.part = cuppedJingle,
                     .partCount = 10, // Five pairs.
                     .mistuning = 0.03f,
                     .collisionsPerSecond = 150,
                     .riseMs = 3,
                     .settleSeconds = 0.27f,
                     .throughBodyDb = -14,
                     .hitDb = {-4, -4},
                     .sweepDb = {-6, -2}},
    .lowClosed = {.beater = palm, .position = 0.2f, .muteSeconds = 0.2f, .rattleDb = -2},
    .lowOpen = {.beater = palm, .position = 0.1f, .rattleDb = -6},
    .highClosed = {.beater = fingers, .position = 0.95f, .muteSeconds = 0.13f, .scratchDb = 4, .rattleDb = 6},
    .highOpen = {.beater = fingers, .position = 0.9f, .rattleDb = 7}};

// The centre and edge levels are equal, so it makes no difference where a jingle is struck. The
// lines carry the sound: the overtones are at -12 dB, where the cupped jingle has them at 3. The
// tambourine's palm strokes set rattleHighHz to 6000 and 7000, which dulls the four lines from
// 7400 Hz up and leaves 2700 and 5450. The lowest line therefore matters most there, and its -16
// dB should be raised only with care.
constexpr Body brassJingle{
    .partials = {{{2700, -16, -16, 0.05f},
                  {5450, -10, -10, 0.042f},
                  {7400, -4, -4, 0.036f},
                  {9500, 3, 3, 0.032f},
                  {11600, -1, -1, 0.024f},
                  {14800, 0, 0, 0.02f}}},
    .overtones = {.levelDb = -12, .band = {2600, 14000, 17000}, .spacingHz = 80, .ringSeconds = 0.15f}};

/// A tight head and bright, free jingles. The menu's "Tambourine" loads the file of this name.
constexpr Recipe tambourine{
    .archiveName = "Pandeiro.qsa",
    .body = {.partials = {{{302, 0, -4, 0.34f}, // Harmonics
                           {525, -3, 1, 0.3f},  // Harmonics
                           {671, -12, -4, 0.22f},
                           {842, -13, -5, 0.2f}}},
             .overtones = {.levelDb = -3, .band = {650, 2000, 11000}, .spacingHz = 44, .ringSeconds = 0.14f},
             .glidePercent = 3},
    .surface = {.band = {950, 3400, 11000}, .overtonesDb = 1, .partialsDb = -6},
    .rattle = Rattle{.part = brassJingle,
                     .partCount = 16, // Eight pairs.
                     .mistuning = 0.022f,
                     .collisionsPerSecond = 130,
                     .riseMs = 6,
                     .settleSeconds = 0.6f,
                     .throughBodyDb = -13,
                     .hitDb = {5, 9},
                     .sweepDb = {-3, 1}},
    .lowClosed =
        {.beater = palm, .position = 0.1f, .muteSeconds = 0.3f, .scratchDb = 6, .rattleDb = 10, .rattleHighHz = 6000},
    // Left to ring, the jingles keep more of their top, or the lowest line of one of them outsounds it.
    .lowOpen = {.beater = palm, .position = 0.1f, .scratchDb = 6, .rattleDb = 10, .rattleHighHz = 7000},
    .highClosed = {.beater = fingers, .position = 0.95f, .muteSeconds = 0.3f, .scratchDb = 6, .rattleDb = 6},
    .highOpen = {.beater = fingers, .position = 0.95f, .scratchDb = 6, .rattleDb = 9}};

/// A thick, sandy cast-iron griddle, a free disc, lying on a table that thuds.
constexpr Recipe bakestone{.archiveName = "Bakestone.qsa",
                           .body = {.partials = {{{114, -5, -12, 0.22f}, // Harmonics
                                                  {287, -9, -12, 0.1f},
                                                  {452, -11, -11, 0.08f},
                                                  {740, 0, -2, 1.15f}, // Harmonics
                                                  {1281, -3, -13, 0.9f},
                                                  {1722, -14, 1, 1},
                                                  {2893, -12, -6, 0.5f},
                                                  {3046, -18, -4, 0.5f}}},
                                    .overtones = {.levelDb = 1,
                                                  .band = {1000, 3000, 11000},
                                                  .spacingHz = 210,
                                                  .ringSeconds = 0.42f,
                                                  .ringSlope = 0.45f}},
                           .surface = {.band = {1500, 5000, 6500},
                                       .overtonesDb = -3,
                                       .partialsDb = -5,
                                       .muteSeconds = 0.35f,
                                       .grainDb = 1.6f,
                                       .grit = {.perSecond = 800, .levelDb = -2}},
                           .lowClosed = {.beater = fingers, .position = 0.1f, .muteSeconds = 0.21f, .scratchDb = 2},
                           .lowOpen = {.beater = brushTip, .position = 0.1f, .scratchDb = -8},
                           .highClosed = {.beater = brushTip, .position = 0.9f, .muteSeconds = 0.14f, .scratchDb = -1},
                           .highOpen = {.beater = rod, .position = 0.9f, .scratchDb = 3}};

// Modes 380 Hz apart are sparse against the 52 of the bucket's sheet, so the handle clanks where
// the sheet blurs. Its ring falls from 0.16 s at 1 kHz to about 83 ms at 3 kHz. Collisions are
// few, 110 a second for the two parts together. With throughBodyDb at -2 the bucket answers them
// nearly as loudly as the handle itself sounds.
constexpr Body bucketHandle{.overtones = {.band = {1100, 3000, 9000}, .spacingHz = 380, .ringSeconds = 0.16f}};

/// Thin, lossy sheet with a handle that clatters.
constexpr Recipe rustyBucket{
    .archiveName = "hink.qsa",
    .body = {.partials = {{{164, -5, -16, 0.6f},
                           {197, 0, -8, 0.75f}, // Harmonics
                           {281, -7, -7, 0.6f},
                           {398, -1, 0, 0.9f}, // Harmonics
                           {463, -10, -5, 0.6f},
                           {627, -8, -2, 0.6f}}},
             .overtones =
                 {.levelDb = 8, .band = {520, 2600, 10000}, .spacingHz = 52, .ringSeconds = 0.48f, .ringSlope = 0.55f},
             .glidePercent = 2.5f},
    .surface = {.band = {700, 3000, 10000},
                .overtonesDb = 6,
                .partialsDb = -5,
                .grainDb = 1.8f,
                .grit = {.perSecond = 220, .levelDb = -5},
                .hollow = Hollow{398, -0.5f}},
    .rattle = Rattle{.part = bucketHandle,
                     .partCount = 2,
                     .collisionsPerSecond = 55,
                     .riseMs = 14,
                     .settleSeconds = 0.5f,
                     .throughBodyDb = -2,
                     .hitDb = {-17, -10},
                     .sweepDb = {-20, -14}},
    .lowClosed = {.beater = fingers, .position = 0.1f, .muteSeconds = 0.24f, .scratchDb = 5},
    .lowOpen = {.beater = fingers, .position = 0.1f, .scratchDb = 4},
    .highClosed = {.beater = brushTip, .position = 0.9f, .muteSeconds = 0.18f, .scratchDb = -2},
    .highOpen = {.beater = brushTip, .position = 0.9f, .scratchDb = -4, .rattleDb = 2}};

/// A towel-damped snare through a cheap, overdriven microphone.
constexpr Recipe lofiSnare{
    .archiveName = "snare.qsa",
    .body = {.partials = {{{165, -8, -11, 0.32f}, // Harmonics
                           {268, 1, -10, 0.27f},
                           {390, -4, 0, 0.36f}, // Harmonics
                           {561, -10, 0, 0.18f},
                           {1120, -12, 0, 0.1f}}},
             .overtones = {.levelDb = -1, .band = {420, 1500, 7000}, .spacingHz = 30, .ringSeconds = 0.13f},
             .glidePercent = 5},
    .surface = {.band = {650, 2600, 5000},
                .overtonesDb = 3,
                .partialsDb = -4,
                .grit = {.perSecond = 45, .levelDb = -13},
                .skin = true},
    .rattle = Rattle{.part = snareWire({700, 2600, 5500}),
                     .collisionsPerSecond = 1000,
                     .riseMs = 5,
                     .settleSeconds = 0.45f,
                     .buzzHz = 165,
                     .throughBodyDb = -5,
                     .hitDb = {4, -16},
                     .sweepDb = {-15, -11}},
    .lowClosed = {.beater = brush, .position = 0.1f, .muteSeconds = 0.16f, .scratchDb = -2},
    .lowOpen = {.beater = brush, .position = 0.1f, .scratchDb = -3, .rattleDb = 2},
    .highClosed = {.beater = brushSlap, .position = 1, .muteSeconds = 0.15f, .scratchDb = -2},
    .highOpen = {.beater = brushSlap, .position = 0.9f, .scratchDb = -2, .rattleDb = 4},
    .microphone = {.band = {160, 6000, 5200}, .boothDb = -23, .drive = 2.6f}};

// The order is the instrument menu's, so a new recipe goes where its menu entry is and not simply
// at the end. std::array takes its size from the list: a recipe left out still compiles but gets
// no archive. Pandeiro stands before tambourine although they write Tambourine.qsa and
// Pandeiro.qsa in that order, so do not sort by file name. Archive names must differ, since two
// recipes of one name would write to the same file.
constexpr std::array recipes{frameDrum,     cajon,      pancake,    cymbalChains, djembe,      guira,
                             cardboardPipe, metalSpade, ironSticks, snareDrum1,   snareDrum2,  snareDrum3,
                             pizzaBox,      pandeiro,   tambourine, bakestone,    rustyBucket, lofiSnare};

} // namespace

// The span points at an array with static storage that is never written, so it stays valid for the
// whole run and several workers can read it without a lock. InstrumentModel relies on that
// lifetime, because it keeps a reference to its recipe. The archive names are views of string
// literals and last as long.
std::span<const Recipe> allRecipes() {
    // The array converts to a span of its own size without a copy, so the caller's count follows
    // the list.
    return recipes;
}

} // namespace vispel::content
