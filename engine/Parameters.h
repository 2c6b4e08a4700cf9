/*
 * Fixes the order, names and defaults of the automatable values, and translates their 0..1 into
 * the units that the engine works in. One index serves the table and `ParameterValues` alike, so
 * an entry in either is found without a search. The stored values stay in 0..1, and the `to...`
 * functions convert them at the point of use; volume, pan, the two effect levels and harmonics are
 * used as they are.
 */
#pragma once

#include "engine/dsp/ParameterRangeMap.h"

#include <array>

namespace vispel {

/// Hosts and stored states know a parameter by its index, so the order never changes.
namespace parameter {
// Unscoped, so that an enumerator can index an array without a cast.
enum Index : int {
    brushGain,
    brushCurve,
    brushOnGain,
    brushOnCurve,
    brushOffGain,
    brushOffCurve,
    oneShot1Gain,
    oneShot1Curve,
    oneShot2Gain,
    oneShot2Curve,
    oneShot3Gain,
    oneShot3Curve,
    oneShot4Gain,
    oneShot4Curve,
    pitch,
    pan,
    mainVolume,
    bassGain,
    midsGain,
    trebleGain,
    roomLevel,
    reverbLevel,
    reverbDecay,
    harmonics,
    // Sizes the table and `ParameterValues`, so it has to stay last.
    count
};
} // namespace parameter

/// The 24 automatable parameters. All run from 0 to 1.
inline constexpr std::array<ParameterRow, parameter::count> PluginParameterTable{{
    {.index = parameter::brushGain, .defaultValue = 0.75f, .name = "Brush Gain"},
    {.index = parameter::brushCurve, .defaultValue = 0.5f, .name = "Brush Curve"},
    {.index = parameter::brushOnGain, .defaultValue = 0.75f, .name = "Brush On Gain"},
    {.index = parameter::brushOnCurve, .defaultValue = 0.5f, .name = "Brush On Curve"},
    {.index = parameter::brushOffGain, .defaultValue = 0.75f, .name = "Brush Off Gain"},
    {.index = parameter::brushOffCurve, .defaultValue = 0.5f, .name = "Brush Off Curve"},
    {.index = parameter::oneShot1Gain, .defaultValue = 0.75f, .name = "One Shot 1 Gain"},
    {.index = parameter::oneShot1Curve, .defaultValue = 0.5f, .name = "One Shot 1 Curve"},
    {.index = parameter::oneShot2Gain, .defaultValue = 0.75f, .name = "One Shot 2 Gain"},
    {.index = parameter::oneShot2Curve, .defaultValue = 0.5f, .name = "One Shot 2 Curve"},
    {.index = parameter::oneShot3Gain, .defaultValue = 0.75f, .name = "One Shot 3 Gain"},
    {.index = parameter::oneShot3Curve, .defaultValue = 0.5f, .name = "One Shot 3 Curve"},
    {.index = parameter::oneShot4Gain, .defaultValue = 0.75f, .name = "One Shot 4 Gain"},
    {.index = parameter::oneShot4Curve, .defaultValue = 0.5f, .name = "One Shot 4 Curve"},
    {.index = parameter::pitch, .defaultValue = 0.5f, .name = "Pitch"},
    {.index = parameter::pan, .defaultValue = 0.5f, .name = "Pan"},
    {.index = parameter::mainVolume, .defaultValue = 0.75f, .name = "Main Volume"},
    {.index = parameter::bassGain, .defaultValue = 0.5f, .name = "Bass Gain"},
    {.index = parameter::midsGain, .defaultValue = 0.5f, .name = "Mids Gain"},
    {.index = parameter::trebleGain, .defaultValue = 0.5f, .name = "Treble Gain"},
    {.index = parameter::roomLevel, .defaultValue = 0.2f, .name = "Room Level"},
    {.index = parameter::reverbLevel, .defaultValue = 0.2f, .name = "Reverb Level"},
    {.index = parameter::reverbDecay, .defaultValue = 0.2f, .name = "Reverb Decay"},
    {.index = parameter::harmonics, .defaultValue = 0.5f, .name = "Harmonics"},
}};

/// Every parameter's value at one moment, by index.
using ParameterValues = std::array<float, parameter::count>;

// What a parameter's 0..1 means.
namespace parameter {
// Gives 0.6 at 0, 1.5 at the default 0.5 and 2.4 at 1.
constexpr float toLoopCurve(float value) noexcept {
    return value * 1.8f + 0.6f;
}
// An exponent for a hit's strength of 0..1: below 1 it lifts soft hits, above 1 it lowers them.
// The default 0.5 gives 1.7, which turns half strength into about 0.31 before the gain; the lowest
// setting, 0.6, gives about 0.66.
constexpr float toKeySetCurve(float value) noexcept {
    return value * 2.2f + 0.6f;
}
// The centre gives 1, the original pitch. The range is uneven in musical terms: 0.5 is an octave
// down, but 1.5 only a fifth up.
constexpr float toPitchRatio(float value) noexcept {
    return value + 0.5f;
}
// The centre gives 1, the bottom 0 and the top 2.
constexpr float toBandGain(float value) noexcept {
    return value * 2;
}
// Runs from 0.1 to 5 seconds and so never reaches zero; the default 0.2 gives 1.08.
constexpr float toDecaySeconds(float value) noexcept {
    return value * 4.9f + 0.1f;
}
} // namespace parameter

} // namespace vispel
