#pragma once

#include <juce_core/juce_core.h>

namespace vispel {

/// What the window shows for a parameter's normalised value, such as "-6.02 dB" or "702 CENT".
[[nodiscard]] juce::String parameterToText(int index, float value);

/// Whether the parameter is one of the seven channels' response curves.
[[nodiscard]] bool isCurveParameter(int index);

} // namespace vispel
