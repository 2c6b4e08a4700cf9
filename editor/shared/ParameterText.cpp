/*
 * Turns a normalised parameter value into display text, choosing the unit by the parameter's
 * index. An index without a case of its own is shown as a fader gain, where 0.75 is unity: 0.375
 * becomes a gain of 0.5, or -6.02 dB.
 */
#include "editor/shared/ParameterText.h"

#include "engine/Parameters.h"
#include "widgets/kit/ValueText.h"

namespace vispel {

bool isCurveParameter(int index) {
    return index <= parameter::oneShot4Curve && index % 2 == 1; // Each channel's gain is followed by its curve.
}

juce::String parameterToText(int index, float value) {
    // These are centred: 0.5 shows as zero and 0.25 as minus one half. Curves must be caught
    // before the switch, which would treat them as faders.
    if (isCurveParameter(index) || index == parameter::harmonics)
        return percentToText(2 * value - 1);

    switch (index) {
    case parameter::pitch:
        return ratioToCentsText(parameter::toPitchRatio(value));
    case parameter::pan:
        return panToText(value);
    case parameter::bassGain:
    case parameter::midsGain:
    case parameter::trebleGain:
        return gainToText(parameter::toBandGain(value));
    case parameter::roomLevel:
    case parameter::reverbLevel:
        return gainToText(value);
    case parameter::reverbDecay:
        return fixedPointText(value * 100, 1) + "%";
    default:
        constexpr float faderAtZeroDb = 0.75f;
        return gainToText(value / faderAtZeroDb);
    }
}

} // namespace vispel
