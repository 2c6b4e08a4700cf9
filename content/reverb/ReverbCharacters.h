#pragma once

#include <array>
#include <cstdint>

namespace vispel::content {

inline constexpr std::array reverbCharacterFiles{"normal.rvx", "bright.rvx", "cold.rvx",
                                                 "warm.rvx",   "dark.rvx",   "boomy.rvx"};

/// One column for each file, and one row for each row of `ReverbParameterTable`, from its minimum (0) to its maximum
/// (1).
// clang-format off
inline constexpr float reverbCharacterValues[][reverbCharacterFiles.size()] = {
    // Classic    Bright       Concrete     Wood         Damping      Container
    // Hall       Night        House        cube         Walls        box
    {0.0111111f,  0.0111111f,  0.0272222f,  0.0272222f,  0.0443664f,  0.005f},      // Pre-Delay
    {0,           0,           0,           0,           0,           0},           // Pre EQ Bypass
    {0.75f,       0.75f,       0.25f,       0.5f,        0.75f,       0.75f},       // Pre EQ Type
    {0.0349606f,  0.0423421f,  0.00682747f, 0.0111013f,  0.102584f,   0.00320052f}, // Pre EQ Freq
    {0.128205f,   0.153846f,   0.24359f,    0.256411f,   0.128205f,   0.653847f},   // Pre EQ Q
    {0.584615f,   0.687179f,   0.153846f,   0.371795f,   0.353845f,   0.635896f},   // Pre EQ Gain
    {0,           0,           0,           0,           0,           0},           // Post EQ Bypass
    {0.75f,       0.5f,        0.75f,       0.5f,        0.5f,        0.5f},        // Post EQ Type
    {0.182691f,   0.0807965f,  0.0256832f,  0.0311604f,  0.0198029f,  0.0782904f},  // Post EQ Freq
    {0.192308f,   0.0384616f,  0.141026f,   0.0641026f,  0.192308f,   0.0384616f},  // Post EQ Q
    {0.423077f,   0.692308f,   0.717949f,   0.705129f,   0.628206f,   0.692308f},   // Post EQ Gain
    {0.0586026f,  0.0370794f,  0.0622966f,  0.0515174f,  0.0464714f,  0.126802f},   // Decay
    {0.767815f,   1,           0.767814f,   0.516602f,   0.516603f,   0.4096f},     // Damping
    {0.8325f,     0.59625f,    0.94375f,    0.685f,      0.68625f,    0.81f},       // Diffusion
    {0.868374f,   0.868374f,   0.77625f,    0.88875f,    0.710874f,   0.868374f},   // Spread
    {0.17875f,    0.17875f,    0.1675f,     0.1675f,     0.17875f,    0.17875f},    // Mod Rate
    {0.300375f,   0.097875f,   0.09f,       0.09f,       0.300375f,   0.097875f},   // Mod Depth
    {0.5f,        0,           0,           0,           1,           0},           // Reverb Type
    {0.6625f,     0.7975f,     0.73f,       0.73f,       0.7525f,     0.67375f},    // ER/LR Mix
    {1,           1,           1,           1,           0.80875f,    0.315f},      // Dry
    {1,           1,           1,           0.62875f,    1,           1},           // Wet
    {0,           0,           0,           0,           0,           0},           // Ducker On/Off
    {0.817578f,   0.817578f,   0.817578f,   0.817578f,   0.817578f,   0.817578f},   // Ducker Threshold
    {0.0114347f,  0.0114347f,  0.0114347f,  0.0114347f,  0.0114347f,  0.0114347f},  // Ducker Attack
    {0.0181817f,  0.0181817f,  0.0181817f,  0.0181817f,  0.0181817f,  0.0181817f},  // Ducker Release
    {0,           0,           0,           0,           0,           0},           // Bypass
};
// clang-format on

/// The word that ends each file. Nothing reads it.
inline constexpr std::array<std::int32_t, reverbCharacterFiles.size()> reverbCharacterLastWords{1, 0, 0, 0, 0, 1};

} // namespace vispel::content
