#include "engine/RivlonAudioProcessor.h"

#include "engine/dsp/Peak.h"
#include "engine/dsp/Request.h"

namespace vispel {
namespace {

/// The samples are recorded at this rate, and no stage is laid out for less.
constexpr double lowestSampleRateHz = 44100;

/// What each parameter stands for while it is not a number: its default, as the table stores it.
constexpr ParameterValues fallbackValues = [] {
    ParameterValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = ParameterRangeMap::storedValue(PluginParameterTable[i].defaultValue);
    return values;
}();

float usableValue(float value, float fallback) noexcept {
    return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f); // Its range is 0..1 already.
}

/// Raises its owner's flag whenever it is given a value, on whatever thread that happens.
class FlaggingParameter final : public juce::AudioParameterFloat {
public:
    FlaggingParameter(std::atomic<bool>& changeFlag, const juce::String& id, const juce::String& name,
                      float defaultValue)
        : AudioParameterFloat(id, name, juce::NormalisableRange<float>(0, 1), defaultValue), changed(changeFlag) {}

private:
    void valueChanged(float) override { changed = true; } // After the value, so a reader who sees the flag sees it.

    std::atomic<bool>& changed;
};

} // namespace

RivlonAudioProcessor::RivlonAudioProcessor(const juce::File& folder)
    : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo())),
      engine(folder),
      presetLibrary("vispelpreset", product::appGroupId, "Factory Presets", "User Presets", folder),
      dataFolder(folder) {
    addParameters();
    loadDefaultPreset();
    engine.init();
}

void RivlonAudioProcessor::addParameters() {
    for (const ParameterRow& row : PluginParameterTable) {
        const juce::String name(row.name.data(), row.name.size());
        const float defaultValue =
            ParameterRangeMap(row).toNormalised(ParameterRangeMap::storedValue(row.defaultValue));
        // The explicit range has no interval; the constructor that takes two limits would snap to hundredths.
        auto parameter =
            std::make_unique<FlaggingParameter>(parametersChanged, juce::String(row.index) + name, name, defaultValue);
        ownParameters[static_cast<std::size_t>(row.index)] = parameter.get();
        addParameter(parameter.release());
    }
}

void RivlonAudioProcessor::loadDefaultPreset() {
    if (!presetLibrary.selectItemByName("General", "Cardboard Pipe Menu"))
        return;
    const auto item = presetLibrary.getCurrentItem();
    if (const auto data = presetLibrary.loadItemData(item.categoryIndex, item.itemIndex))
        readState(asBytes(*data), true);
}

bool RivlonAudioProcessor::isBusesLayoutSupported(const BusesLayout& layout) const {
    return layout.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void RivlonAudioProcessor::selectInstrument(int index) {
    const juce::ScopedLock lock(stateLock);
    if (auto instrument = engine.readInstrument(index)) {
        suspendProcessing(true);
        const auto previous = engine.loadInstrument(std::move(instrument));
        suspendProcessing(false);
    }
}

void RivlonAudioProcessor::prepareToPlay(double sampleRateHz, int maximumBlockSize) {
    const juce::ScopedLock lock(stateLock);
    const auto values = readParameters();
    const double processingRateHz = std::max(lowestSampleRateHz, sampleRateHz);
    outputPeakLeft = outputPeakRight = 0;
    engine.jumpToPitchAndPan(values);
    engine.prepare(processingRateHz);
    master.prepare(processingRateHz, maximumBlockSize, values);
    prepared = true;
}

void RivlonAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    const juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumChannels() > 0 ? buffer.getNumSamples() : 0;
    buffer.clear();
    if (!prepared)
        return;

    const bool parametersMoved = takeRequest(parametersChanged);
    if (parametersMoved)
        blockValues = readParameters();
    engine.setParameters(blockValues, numSamples);
    master.serveRequests(blockValues);
    if (parametersMoved) // Repeating the same targets would change nothing.
        master.setParameters(blockValues, numSamples);

    // A block too long for the work buffers is played in slices, each with its own MIDI and beat position.
    auto host = readTransport();
    auto nextEvent = midi.begin();
    juce::Range<int> slice;
    do {
        slice = {slice.getEnd(), std::min(slice.getEnd() + PlaybackEngine::maxBlockSize, numSamples)};
        for (; nextEvent != midi.end(); ++nextEvent) {
            // Hosts have been known to stamp events outside the block, and a lost note-off would hang.
            const auto event = *nextEvent;
            const int time = std::max(0, std::min(event.samplePosition, numSamples - 1));
            if (time >= slice.getStart() + PlaybackEngine::maxBlockSize)
                break;
            engine.handleMidi({event.data, static_cast<std::size_t>(event.numBytes)}, time - slice.getStart());
        }
        if (!slice.isEmpty())
            renderSlice(buffer, slice, host);
        host.positionBeats += slice.getLength() * engine.sequencer.getBeatsPerSample();
    } while (slice.getEnd() < numSamples);
}

void RivlonAudioProcessor::renderSlice(juce::AudioBuffer<float>& buffer, juce::Range<int> slice,
                                       const HostTransport& host) noexcept {
    const int start = slice.getStart(), length = slice.getLength();
    const bool isStereo = buffer.getNumChannels() > 1;
    const auto count = static_cast<std::size_t>(length);
    const StereoBlock block{{buffer.getWritePointer(0, start), count},
                            {isStereo ? buffer.getWritePointer(1, start) : spareChannel.data(), count}};

    engine.render(block, host);
    master.process(block, !isStereo);

    raisePeak(outputPeakLeft, buffer.getMagnitude(0, start, length));
    if (isStereo)
        raisePeak(outputPeakRight, buffer.getMagnitude(1, start, length));
}

ParameterValues RivlonAudioProcessor::readParameters() const noexcept {
    // Read first and checked after, since the checks of a whole row of plain numbers go four at a time.
    ParameterValues values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = ownParameters[i]->get();
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = usableValue(values[i], fallbackValues[i]);
    return values;
}

HostTransport RivlonAudioProcessor::readTransport() const {
    const auto* head = getPlayHead();
    const auto position = head != nullptr ? head->getPosition() : juce::nullopt;
    if (!position)
        return {};

    // The sequencer ignores a tempo or a position that is not a number.
    constexpr double unknown = std::numeric_limits<double>::quiet_NaN();
    return {position->getBpm().orFallback(unknown), position->getIsPlaying(),
            position->getPpqPosition().orFallback(unknown)};
}

void RivlonAudioProcessor::getStateInformation(juce::MemoryBlock& destination) {
    writeState(destination, false);
}

void RivlonAudioProcessor::setStateInformation(const void* data, int sizeInBytes) {
    readState(asBytes(data, static_cast<std::size_t>(std::max(0, sizeInBytes))), false);
}

} // namespace vispel
