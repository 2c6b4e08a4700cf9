#pragma once

#include <array>
#include <span>

namespace vispel {

/// One value for each of four combs that run side by side.
using CombLanes = std::array<float, 4>;

struct EarlyTap {
    float seconds, gain;
};

/// The layout of the reverb's network.
struct ReverbType {
    std::span<const EarlyTap> earlyTaps;

    /// At full spread the left side's taps are by turns softer and louder than the right side's: the first by
    /// `spreadDb`, each further one by `spreadDbPerTap` more.
    float spreadDb, spreadDbPerTap;

    float diffuserSeconds, diffuserCoefficient;

    /// How many rows of `combSeconds` are used, and what each side adds to them so that the two never ring alike.
    std::size_t combPairs;
    CombLanes leftCombOffsetSeconds, rightCombOffsetSeconds;

    float lateGain;
};

inline constexpr auto denseEarlyTaps = std::to_array<EarlyTap>({
    {0.0043f, 0.741f},
    {0.0215f, 0.704f},
    {0.0225f, 0.491f},
    {0.0268f, 0.379f},
    {0.0270f, 0.380f},
    {0.0298f, 0.346f},
    {0.0458f, 0.289f},
    {0.0485f, 0.272f},
    {0.0572f, 0.192f},
    {0.0587f, 0.193f},
    {0.0595f, 0.217f},
    {0.0612f, 0.181f},
    {0.0707f, 0.180f},
    {0.0708f, 0.181f},
    {0.0726f, 0.176f},
    {0.0741f, 0.142f},
    {0.0753f, 0.167f},
    {0.0797f, 0.134f},
});

inline constexpr auto sparseEarlyTaps = std::to_array<EarlyTap>({
    {0.0199f, 1.02f},
    {0.0354f, 0.818f},
    {0.0389f, 0.635f},
    {0.0414f, 0.719f},
    {0.0699f, 0.267f},
    {0.0796f, 0.242f},
});

inline constexpr auto combSeconds = std::to_array<CombLanes>({
    {0.03795f, 0.04035f, 0.0435f, 0.04605f},
    {0.0483f, 0.0507f, 0.05295f, 0.05505f},
    {0.0561f, 0.05745f, 0.05985f, 0.06165f},
    {0.06345f, 0.0657f, 0.0678f, 0.07035f},
    {0.07245f, 0.075f, 0.0771f, 0.0786f},
});

inline constexpr CombLanes modulatedCombSeconds{0.0223f, 0.0227f, 0.0229f, 0.0233f};

/// "Type One", "Type Two" and "Type Three".
inline constexpr auto ReverbTypeTable = std::to_array<ReverbType>({
    {.earlyTaps = denseEarlyTaps,
     .spreadDb = 2.9f,
     .spreadDbPerTap = 0.036842097f,
     .diffuserSeconds = 0.0126f,
     .diffuserCoefficient = -0.707f,
     .combPairs = 5,
     .leftCombOffsetSeconds = {0, 0.000473f, 0, 0.000473f},
     .rightCombOffsetSeconds = {0.000473f, 0, 0.000473f, 0},
     .lateGain = 0.1f},
    {.earlyTaps = denseEarlyTaps,
     .spreadDb = 2.8f,
     .spreadDbPerTap = 0.02631579f,
     .diffuserSeconds = 0.0126f,
     .diffuserCoefficient = -0.707f,
     .combPairs = 5,
     .leftCombOffsetSeconds = {},
     .rightCombOffsetSeconds = {0.00043f, 0.00043f, 0.00043f, 0.00043f},
     .lateGain = 0.1f},
    {.earlyTaps = sparseEarlyTaps,
     .spreadDb = 2.9f,
     .spreadDbPerTap = 0.2f / 7,
     .diffuserSeconds = 0.0077f,
     .diffuserCoefficient = 0.707f,
     .combPairs = 4,
     .leftCombOffsetSeconds = {},
     .rightCombOffsetSeconds = {0.0003225f, 0.0003225f, 0.0003225f, 0.0003225f},
     .lateGain = 0.125f},
});

} // namespace vispel
