#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vispel::host {

/// A built VST3 or VST2, loaded from disk. Create and destroy it on the message thread.
class HostedPlugin {
public:
    /// Throws std::runtime_error, with the reason, if the file holds no plug-in that loads.
    explicit HostedPlugin(const juce::File& file);

    [[nodiscard]] juce::AudioPluginInstance& operator*() const { return *instance; }
    [[nodiscard]] juce::AudioPluginInstance* operator->() const { return instance.get(); }

    /// The bytes that a DAW would keep in its project, without the envelope that JUCE's hosting puts around them.
    [[nodiscard]] juce::MemoryBlock getChunk() const;
    void setChunk(const juce::MemoryBlock& chunk) const;

private:
    bool isVst3;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

} // namespace vispel::host
