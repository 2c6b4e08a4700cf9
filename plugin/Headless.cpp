// The processor without its window, for the tools and tests that only need its sound.

#include "engine/RivlonAudioProcessor.h"

namespace vispel {

bool RivlonAudioProcessor::hasEditor() const {
    return false;
}

juce::AudioProcessorEditor* RivlonAudioProcessor::createEditor() {
    return nullptr;
}

} // namespace vispel
