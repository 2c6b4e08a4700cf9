#include "editor/RivlonAudioProcessorEditor.h"

namespace vispel {

bool RivlonAudioProcessor::hasEditor() const {
    return true;
}

juce::AudioProcessorEditor* RivlonAudioProcessor::createEditor() {
    return new RivlonAudioProcessorEditor(*this);
}

} // namespace vispel

/// Where every format wrapper begins. The wrapper owns the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new vispel::RivlonAudioProcessor();
}
