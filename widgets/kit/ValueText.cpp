/*
 * Turns parameter values into display text. The functions for single units choose how many
 * decimals suit the size of the value, and `fixedPointText` does the rounding for all of them.
 */
#include "widgets/kit/ValueText.h"

#include "engine/dsp/Decibels.h"

#include <cmath>

namespace vispel {

juce::String fixedPointText(float number, int decimals) {
    // JUCE's own conversion sends exact halves to the even digit.
    const double scale = std::pow(10.0, decimals);
    // Rounds the scaled number to a whole one: 0.125 with two decimals becomes 12.5, then 13, then
    // 0.13.
    const double rounded = std::round(number * scale) / scale;
    return decimals > 0 ? juce::String(rounded, decimals) : juce::String(std::lround(rounded));
}

juce::String gainToText(float gain) {
    // A NaN gain never reaches `levelToDb`.
    return decibelsToText(std::isnan(gain) ? silenceDb : levelToDb(gain));
}

juce::String decibelsToText(float decibels) {
    if (decibels < -99.99f)
        return "-inf dB";
    // Both limits fall on the finer side of 6 and the coarser side of -10: "6.00 dB" but "-10.0
    // dB".
    const int decimals = decibels > 6 ? 0 : decibels <= -10 ? 1 : 2;
    return fixedPointText(decibels, decimals) + " dB";
}

juce::String secondsToText(float seconds) {
    // The unit is chosen before rounding, so 0.9996 reads "1000 ms".
    if (seconds < 1)
        return fixedPointText(seconds * 1000, seconds < 0.1f ? 1 : 0) + " ms";
    return fixedPointText(seconds, seconds >= 10 ? 2 : 3) + " s";
}

juce::String percentToText(float fraction) {
    // The decimals follow the sign: every negative fraction lies below 0.01, and so shows two.
    const float percent = fraction * 100;
    if (fraction < 0.1f)
        return fixedPointText(percent, fraction < 0.01f ? 2 : 1) + "%";
    // Cut, not rounded: 0.999 shows "99%", not "100%".
    return fixedPointText(std::trunc(percent), 0) + "%";
}

juce::String panToText(float pan) {
    if (pan == 0.5f)
        return "center";
    // Only the side turned away from falls: 0.75 gives left 50% and right 100%.
    const float left = pan < 0.5f ? 1 : 1 - (pan - 0.5f) * 2;
    const float right = pan < 0.5f ? pan * 2 : 1;
    return "L: " + fixedPointText(left * 100, 0) + "% R: " + fixedPointText(right * 100, 0) + "%";
}

juce::String ratioToCentsText(float ratio) {
    constexpr float centsPerOctave = 1200;
    return fixedPointText(std::log2(ratio) * centsPerOctave, 0) + " CENT";
}

} // namespace vispel
