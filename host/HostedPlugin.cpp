/*
 * Loads a plug-in through JUCE's hosting and carries its state in and out as bare bytes. The
 * file's extension picks the format at construction, and that choice also decides the route of the
 * state: VST2 passes the bytes straight through, while VST3 goes by way of JUCE's XML envelope,
 * which getChunk opens and setChunk builds.
 */
#include "host/HostedPlugin.h"

#include <stdexcept>

namespace vispel::host {
namespace {

constexpr auto vst3StateTag = "VST3PluginState";
constexpr auto vst3ChunkTag = "IComponent";

/// On Windows, JUCE wants the library inside a VST3 bundle rather than the bundle itself.
juce::File loadableFile(const juce::File& file) {
    // For "Kit.vst3" this is "Kit.vst3/Contents/x86_64-win/Kit.vst3". Where no such file exists,
    // the path goes on unchanged.
    const auto windowsLibrary = file.getChildFile("Contents/x86_64-win").getChildFile(file.getFileName());
    return windowsLibrary.existsAsFile() ? windowsLibrary : file;
}

std::unique_ptr<juce::AudioPluginInstance> instantiate(juce::AudioPluginFormat&& format, const juce::File& file) {
    constexpr double initialSampleRateHz = 48000;
    constexpr int initialBlockSize = 512;

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, loadableFile(file).getFullPathName());
    // Stands if the scan finds nothing; otherwise a failed creation puts its own message here for
    // the exception.
    juce::String reason = "no " + format.getName() + " plug-in found";
    if (!found.isEmpty())
        if (auto instance =
                format.createInstanceFromDescription(*found[0], initialSampleRateHz, initialBlockSize, reason))
            return instance;
    throw std::runtime_error((file.getFullPathName() + ": " + reason).toStdString());
}

} // namespace

// Any extension but .vst3 counts as VST2. isVst3 is declared before instance, so it is set by the
// time the format is picked.
HostedPlugin::HostedPlugin(const juce::File& file)
    : isVst3(file.hasFileExtension("vst3")),
      instance(isVst3 ? instantiate(juce::VST3PluginFormat(), file) : instantiate(juce::VSTPluginFormat(), file)) {}

juce::MemoryBlock HostedPlugin::getChunk() const {
    juce::MemoryBlock chunk;
    if (!isVst3) {
        juce::VSTPluginFormat::getChunkData(instance.get(), chunk, false);
        return chunk;
    }
    juce::MemoryBlock state;
    instance->getStateInformation(state);
    // If the state is not such XML, the chunk stays empty.
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize())))
        chunk.fromBase64Encoding(xml->getChildElementAllSubText(vst3ChunkTag, {}));
    return chunk;
}

void HostedPlugin::setChunk(const juce::MemoryBlock& chunk) const {
    if (!isVst3) {
        juce::VSTPluginFormat::setChunkData(instance.get(), chunk.getData(), static_cast<int>(chunk.getSize()), false);
        return;
    }
    juce::XmlElement xml(vst3StateTag);
    xml.createNewChildElement(vst3ChunkTag)->addTextElement(chunk.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary(xml, state);
    instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

} // namespace vispel::host
