#pragma once

#include <array>
#include <cstddef>

namespace vispel::content {

/// Along the room, across it, and up.
using Metres = std::array<double, 3>;

/// The time in which a sound loses 60 dB, at 125, 250, 700, 2000, 5600 and 16000 Hz.
using DecayCurve = std::array<double, 6>;

/// Resonances that stand out of the diffuse sound: standing waves, or things in the room that ring along.
struct Ringing {
    int count = 0;
    double lowestHz = 0, highestHz = 0;
    double decaySeconds = 0;
    double levelDb = 0; // All of them together, against the rest of the response.
};

struct RoomRecipe {
    const char* fileName;
    std::size_t frameCount;
    Metres size;
    /// How long the echoes stay distinct before they have merged into a diffuse tail. Furniture shortens it.
    double mixingSeconds;
    DecayCurve decaySeconds;
    /// The energy of the first 50 ms against all the rest: high beside the player, low at the far wall.
    double clarityDb;
    /// Where the surfaces stop returning treble.
    double brightnessHz;
    Ringing ringing{};
};

inline constexpr auto roomRecipes = std::to_array<RoomRecipe>({
    // A treated live room: even, open and quickly out of the way.
    {.fileName = "Studio.wav",
     .frameCount = 16685,
     .size = {6.7, 4.9, 3.1},
     .mixingSeconds = 0.028,
     .decaySeconds = {0.33, 0.34, 0.35, 0.36, 0.33, 0.21},
     .clarityDb = 14,
     .brightnessHz = 8000},
    // Small and soft, with a bed and curtains that take the top off.
    {.fileName = "Bedroom.wav",
     .frameCount = 18499,
     .size = {4.1, 3.3, 2.45},
     .mixingSeconds = 0.022,
     .decaySeconds = {0.33, 0.36, 0.43, 0.44, 0.40, 0.22},
     .clarityDb = 13,
     .brightnessHz = 3800,
     .ringing = {.count = 4, .lowestHz = 84, .highestHz = 170, .decaySeconds = 0.34, .levelDb = -22}},
    // Padded walls within arm's reach: hardly a tail, only closeness.
    {.fileName = "Booth.wav",
     .frameCount = 12874,
     .size = {2.3, 1.7, 2.15},
     .mixingSeconds = 0.018,
     .decaySeconds = {0.21, 0.19, 0.15, 0.135, 0.12, 0.08},
     .clarityDb = 22,
     .brightnessHz = 4500},
    // A steel container, whose panels sing on after the hit.
    {.fileName = "MetalSpace.wav",
     .frameCount = 20384,
     .size = {11.9, 2.35, 2.4},
     .mixingSeconds = 0.060,
     .decaySeconds = {0.42, 0.46, 0.47, 0.55, 0.55, 0.34},
     .clarityDb = 3,
     .brightnessHz = 8500,
     .ringing = {.count = 26, .lowestHz = 380, .highestHz = 6200, .decaySeconds = 0.62, .levelDb = -7}},
    // Tiles all round: dense at once, and bright to the end.
    {.fileName = "Reflective.wav",
     .frameCount = 24654,
     .size = {3.4, 2.5, 2.7},
     .mixingSeconds = 0.045,
     .decaySeconds = {0.32, 0.37, 0.51, 0.54, 0.51, 0.34},
     .clarityDb = 6,
     .brightnessHz = 12000},
    // Shelves of books scatter and swallow the mids; the wooden floor keeps the bass.
    {.fileName = "SmallLibrary.wav",
     .frameCount = 17064,
     .size = {8.8, 6.1, 3.3},
     .mixingSeconds = 0.020,
     .decaySeconds = {0.45, 0.39, 0.27, 0.31, 0.36, 0.21},
     .clarityDb = 9,
     .brightnessHz = 5200},
    // A low cellar, nearly square, in which the bass stands.
    {.fileName = "Boomy.wav",
     .frameCount = 10792,
     .size = {4.3, 4.1, 2.1},
     .mixingSeconds = 0.030,
     .decaySeconds = {0.80, 0.66, 0.35, 0.30, 0.24, 0.13},
     .clarityDb = 8,
     .brightnessHz = 1500,
     .ringing = {.count = 6, .lowestHz = 78, .highestHz = 215, .decaySeconds = 0.75, .levelDb = -12}},
    // Shown as "Garage": bare concrete heard from the far end, and a tin door that rattles.
    {.fileName = "Trashy.wav",
     .frameCount = 12352,
     .size = {7.3, 5.6, 2.6},
     .mixingSeconds = 0.070,
     .decaySeconds = {0.38, 0.44, 0.60, 0.66, 0.68, 0.42},
     .clarityDb = 0,
     .brightnessHz = 6000,
     .ringing = {.count = 40, .lowestHz = 700, .highestHz = 3400, .decaySeconds = 0.45, .levelDb = -7}},
    // A high timber shed: late, separate echoes over a woody middle.
    {.fileName = "Workshop.wav",
     .frameCount = 21704,
     .size = {11.2, 7.4, 4.3},
     .mixingSeconds = 0.055,
     .decaySeconds = {0.45, 0.45, 0.46, 0.45, 0.40, 0.24},
     .clarityDb = 6,
     .brightnessHz = 5000,
     .ringing = {.count = 9, .lowestHz = 190, .highestHz = 720, .decaySeconds = 0.38, .levelDb = -16}},
});

} // namespace vispel::content
