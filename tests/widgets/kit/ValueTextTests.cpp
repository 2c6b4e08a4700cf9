/*
 * Checks the functions that turn parameter values into text with one table of function, input and
 * expected string. Rows sit on both sides of the points where the number of decimals or the unit
 * changes.
 */
#include "widgets/kit/ValueText.h"

#include <gtest/gtest.h>

#include <limits>

namespace vispel {
namespace {

TEST(ValueText, ChangesFormAtEachThreshold) {
    const struct {
        juce::String (*format)(float);
        float value;
        // The form is chosen from the value before rounding: -99.99 still prints as -100.0 dB,
        // while -100 becomes -inf, as does a NaN gain. Likewise 0.0999 rounds to 10.0%, yet 0.999
        // is cut to 99%. Cents are 1200 * log2(ratio), so 1.5 gives 701.96, shown as 702, and
        // 0.9999 gives 0 without a minus sign.
        const char* expected;
    } cases[] = {
        {decibelsToText, 6.0f, "6.00 dB"},
        {decibelsToText, 6.02f, "6 dB"},
        {decibelsToText, 6.5f, "7 dB"},
        {decibelsToText, -0.125f, "-0.13 dB"},
        {decibelsToText, -10.0f, "-10.0 dB"},
        {decibelsToText, -99.99f, "-100.0 dB"},
        {decibelsToText, -100.0f, "-inf dB"},
        {gainToText, 1.0f, "0.00 dB"},
        {gainToText, 0.5f, "-6.02 dB"},
        {gainToText, 0.00001f, "-inf dB"},
        {gainToText, std::numeric_limits<float>::quiet_NaN(), "-inf dB"},
        {secondsToText, 12.345f, "12.35 s"},
        {secondsToText, 10.0f, "10.00 s"},
        {secondsToText, 1.0f, "1.000 s"},
        {secondsToText, 0.999f, "999 ms"},
        {secondsToText, 0.1f, "100 ms"},
        {secondsToText, 0.0999f, "99.9 ms"},
        {percentToText, 1.0f, "100%"},
        {percentToText, 0.999f, "99%"},
        {percentToText, 0.1f, "10%"},
        {percentToText, 0.0999f, "10.0%"},
        {percentToText, 0.005f, "0.50%"},
        {percentToText, 0.05f, "5.0%"},
        {percentToText, 0.5f, "50%"},
        // Below zero the text always has two decimals.
        {percentToText, -0.25f, "-25.00%"},
        {percentToText, -0.999f, "-99.90%"},
        {percentToText, -1.0f, "-100.00%"},
        {percentToText, -0.05f, "-5.00%"},
        {percentToText, -0.005f, "-0.50%"},
        {panToText, 0.5f, "center"},
        {panToText, 0.25f, "L: 100% R: 50%"},
        {panToText, 1.0f, "L: 0% R: 100%"},
        {ratioToCentsText, 0.5f, "-1200 CENT"},
        {ratioToCentsText, 0.9999f, "0 CENT"},
        {ratioToCentsText, 1.5f, "702 CENT"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.format(row.value), row.expected) << row.value;
}

} // namespace
} // namespace vispel
