/*
 * Describes the reverb's parameters as a constant table with one row per ReverbParameter, so that
 * an enumerator cast to a number is the index of its row. A row holds that number, a kind, a
 * range, a value within the range and the texts to show. Enum, rows and lists of choices depend on
 * each other's order and have to be changed together.
 */
#pragma once

#include "engine/dsp/ParameterRangeMap.h"

#include <array>

namespace vispel {

/// The rows of `ReverbParameterTable`, which are also the values of a stored character, in order.
enum class ReverbParameter {
    // Inserting or moving an enumerator renumbers those behind it, and stored values would then
    // land on other parameters.
    preDelay,
    preEqBypass,
    preEqType,
    preEqFrequency,
    preEqQ,
    preEqGain,
    postEqBypass,
    postEqType,
    postEqFrequency,
    postEqQ,
    postEqGain,
    decay,
    damping,
    diffusion,
    spread,
    modRate,
    modDepth,
    reverbType,
    earlyLateMix,
    dry,
    wet,
    ducker,
    duckerThreshold,
    duckerAttack,
    duckerRelease,
    // Has to stay last, because the size check below counts up to it.
    bypass
};

// In the order of EqualizerBand::Type, highPass to lowPass. The two EQ type rows run from 0 to 4
// to match these five texts, so their value of 2 is the peak.
inline constexpr std::array<std::string_view, 5> eqTypeChoices{"HIGH_PASS", "LOW SHELF", "PEAK", "HIGH SHELF",
                                                               "LOW PASS"};
// In the order of the rows of ReverbTypeTable. Another type needs a text here, a row there and a
// higher maximum than 2 in row 17.
inline constexpr std::array<std::string_view, 3> reverbTypeChoices{"Type One", "Type Two", "Type Three"};
// The running state comes first here, while bypassChoices begins with "Off".
inline constexpr std::array<std::string_view, 2> enabledChoices{"Enabled", "Disabled"};
inline constexpr std::array<std::string_view, 2> bypassChoices{"Off", "On"};

// The lambda keeps the short names of ParameterKind out of the namespace.
inline constexpr auto ReverbParameterTable = [] {
    using enum ParameterKind;
    return std::to_array<ParameterRow>({
        {0, continuous, 0.0f, 300.0f, 19.9766f, "Pre-Delay", "ms", "Pre-Delay time"},
        {1, toggle, 0, 1, 0, "Pre EQ Bypass On/Off", "", "Pre EQ Bypass", enabledChoices},
        {2, choice, 0, 4, 2, "Pre EQ Type", "", "", eqTypeChoices},
        {3, continuous, 20.0f, 20000.0f, 234.395f, "Pre EQ Freq", "Hz"},
        {4, continuous, 0.1f, 5.0f, 0.414103f, "Pre EQ Q Factor"},
        {5, continuous, -16.0f, 16.0f, -3.03592f, "Pre EQ Gain", "dB"},
        {6, toggle, 0, 1, 0, "Post EQ Bypass On/Off", "", "Post EQ Bypass", enabledChoices},
        {7, choice, 0, 4, 2, "Post EQ Type", "", "", eqTypeChoices},
        {8, continuous, 20.0f, 20000.0f, 5009.82f, "Post EQ Freq", "Hz"},
        {9, continuous, 0.1f, 5.0f, 0.225641f, "Post EQ Q Factor"},
        {10, continuous, -16.0f, 16.0f, 2.87181f, "Post EQ Gain", "dB"},
        {11, continuous, 0.0f, 25.0f, 1.7992f, "Decay", "s", "Decay time"},
        {12, continuous, 20.0f, 20000.0f, 13825.7f, "Damping", "Hz", "Damping"},
        {13, continuous, 0.0f, 100.0f, 80.0312f, "Diffusion", "%", "Diffusion amount"},
        {14, continuous, 0.0f, 100.0f, 71.0874f, "Spread", "%", "Spread amount"},
        {15, continuous, 0.05f, 1.0f, 0.080875f, "Mod Rate", "Hz", "Modulation rate"},
        {16, continuous, 0.0f, 100.0f, 12.0375f, "Mod Depth", "%", "Modulation depth"},
        {17, choice, 0, 2, 1, "Reverb Type", "", "", reverbTypeChoices},
        {18, continuous, 0.0f, 100.0f, 62.0438f, "ER/LR Mix", "%", "Early/Late reflections mix"},
        {19, continuous, 0.0f, 100.0f, 90.0f, "Dry", "%", "Dry mix"},
        {20, continuous, 0.0f, 100.0f, 72.0f, "Wet", "%", "Wet mix"},
        {21, toggle, 0, 1, 0, "Ducker On/Off", "", "Ducker On/Off", enabledChoices},
        {22, continuous, -96.0f, 0.0f, -17.5125f, "Ducker Threshold", "dB", "Ducker threshold"},
        {23, continuous, 0.1f, 200.0f, 2.38579f, "Ducker Attack", "ms", "Ducker attack"},
        {24, continuous, 1.0f, 800.0f, 15.5272f, "Ducker Release", "ms", "Ducker release"},
        {25, toggle, 0, 1, 0, "Bypass On/Off", "", "Bypass on/off", bypassChoices},
    });
}();

// bypass is 25, so 26 rows are expected. This catches a missing or surplus row, but not two that
// have changed places.
static_assert(ReverbParameterTable.size() == static_cast<std::size_t>(ReverbParameter::bypass) + 1);

} // namespace vispel
