#pragma once

#include <juce_core/juce_core.h>

namespace vispel {

/// Exactly `decimals` digits after the point, with halves rounded away from zero: "12.35", or "12" for none.
[[nodiscard]] juce::String fixedPointText(float number, int decimals);

/// A linear gain, in the words of `decibelsToText`.
[[nodiscard]] juce::String gainToText(float gain);

/// "7 dB", "0.00 dB", "-10.0 dB", "-inf dB".
[[nodiscard]] juce::String decibelsToText(float decibels);

/// "12.35 s", "1.500 s", "500 ms", "50.0 ms".
[[nodiscard]] juce::String secondsToText(float seconds);

/// "100%", "99%", "5.0%", "0.50%". Whatever lies below one percent has two decimals, so "-25.00%" too.
[[nodiscard]] juce::String percentToText(float fraction);

/// A balance from 0 (left) to 1 (right): "center", "L: 100% R: 50%".
[[nodiscard]] juce::String panToText(float pan);

/// A positive frequency ratio: "702 CENT".
[[nodiscard]] juce::String ratioToCentsText(float ratio);

} // namespace vispel
