/*
 * Converts between decibels and linear level, with 0 dB at level 1; only the way back has a floor,
 * so -100 dB becomes about 0.00001 rather than 0.
 */
#pragma once

#include "engine/dsp/Float4.h"

#include <cmath>

namespace vispel {

/// ln(10) / 20.
inline constexpr float nepersPerDecibel = 0.115129255f;

/// What `levelToDb` gives for `silenceLevel` and anything below it.
inline constexpr float silenceDb = -100.0f;
inline constexpr float silenceLevel = 0.00001f;

[[nodiscard]] inline float dbToLevel(float decibels) noexcept {
    return std::exp(decibels * nepersPerDecibel);
}

[[nodiscard]] inline Float4 dbToLevel(Float4 decibels) noexcept {
    return Float4::exp(decibels * nepersPerDecibel);
}

[[nodiscard]] inline float levelToDb(float level) noexcept {
    // Testing first keeps zero and negative levels away from the logarithm.
    return level <= silenceLevel ? silenceDb : 20.0f * std::log10(level);
}

} // namespace vispel
