#include "engine/RivlonAudioProcessor.h"

namespace vispel {

bool RivlonAudioProcessor::hasEditor() const {
    return false;
}

juce::AudioProcessorEditor* RivlonAudioProcessor::createEditor() {
    return nullptr;
}

} // namespace vispel

/// Where every format wrapper begins. The wrapper owns the processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new vispel::RivlonAudioProcessor();
}
