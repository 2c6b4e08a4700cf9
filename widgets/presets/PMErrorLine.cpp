#include "widgets/presets/PMErrorLine.h"

#include "widgets/presets/PMLook.h"

namespace vispel {

PMErrorLine::PMErrorLine() {
    constexpr float fontHeight = 13;
    setFont(PMLook::semiBoldFont().withHeight(fontHeight));
    setColour(textColourId, juce::Colour{0xffffffff});
    setColour(backgroundColourId, juce::Colour{0xff7d3c3b});
    setJustificationType(juce::Justification::centred);
    setMinimumHorizontalScale(1.0f);
}

void PMErrorLine::showWriteFailure(const juce::String& name) {
    setText("Could not write " + name.quoted(), juce::dontSendNotification);
    setVisible(true);
}

} // namespace vispel
