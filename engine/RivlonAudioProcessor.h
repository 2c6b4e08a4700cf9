#pragma once

#include "engine/MasterSection.h"
#include "engine/PlaybackEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vispel {

/// The plug-in as its host sees it: MIDI in, one stereo bus out, 24 parameters and a state.
/// It sends a change message whenever a state has been loaded, so that an open window can read everything anew.
class RivlonAudioProcessor final : public juce::AudioProcessor, public juce::ChangeBroadcaster {
public:
    static constexpr int tabCount = 2;

    /// Starts with the default preset, if that is installed.
    explicit RivlonAudioProcessor(const juce::File& dataFolder = AppDataFolder::getSystemDataFolder());

    void prepareToPlay(double sampleRateHz, int maximumBlockSize) override;
    void releaseResources() override {}
    /// Takes a block of any length, whatever the host announced.
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    const juce::String getName() const override { return product::name; }
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    /// Defined in plugin/, since the engine knows nothing of the window.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // Presets live in our own library, so the host sees a single nameless program.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}

    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    /// Any thread but the audio thread. Appends the state. A preset leaves out which preset is the current one.
    void writeState(juce::MemoryBlock& destination, bool forPreset) const;
    /// Any thread but the audio thread. Takes any bytes at all, as far as they make sense. A preset leaves alone what
    /// belongs to one project: the page, the split, the chosen slot, the view settings and the current preset.
    void readState(Bytes data, bool forPreset);

    /// Any thread but the audio thread. The sound is suspended for a moment; an index outside the table means 0.
    void selectInstrument(int index);

    // Any thread. An index outside its table means entry 0.
    void setRoomIndex(int index) noexcept { master.setRoomIndex(index); }
    void loadReverbCharacter(int index) noexcept { master.loadReverbCharacter(index); }
    void setRoomOff(bool off) noexcept { master.setRoomOff(off); }
    void setReverbOff(bool off) noexcept { master.setReverbOff(off); }
    [[nodiscard]] int getRoomIndex() const noexcept { return master.getRoomIndex(); }
    [[nodiscard]] int getReverbCharacter() const noexcept { return master.getReverbCharacter(); }
    [[nodiscard]] bool isRoomOff() const noexcept { return master.isRoomOff(); }
    [[nodiscard]] bool isReverbOff() const noexcept { return master.isReverbOff(); }

    /// The common application-data folder that this instance reads and writes below.
    [[nodiscard]] const juce::File& getDataFolder() const noexcept { return dataFolder; }

    // Each of these says which thread may do what.
    PlaybackEngine engine;
    FileLibrary presetLibrary;

    /// Any thread. The window's page, below `tabCount`, and the sequencer page's split, between 0 and 1.
    std::atomic<int> selectedTab{0};
    std::atomic<float> dividerPosition{0.4f};
    /// Any thread. The largest magnitudes since the window last took them with `exchange`.
    std::atomic<float> outputPeakLeft{0}, outputPeakRight{0};

private:
    void addParameters();
    void loadDefaultPreset();
    [[nodiscard]] ParameterValues readParameters() const noexcept;
    [[nodiscard]] HostTransport readTransport() const;
    void renderSlice(juce::AudioBuffer<float>& buffer, juce::Range<int> slice, const HostTransport& host) noexcept;

    [[nodiscard]] bool applyState(Bytes data, bool forPreset);
    void readProcessorPart(ByteReader& reader, bool forPreset);
    void readPresetIdentity(Bytes part);

    const juce::File dataFolder;
    /// The same as the base class's list, read without a virtual call each.
    std::array<juce::AudioParameterFloat*, PluginParameterTable.size()> ownParameters{};
    /// Raised by any thread that gives a parameter a value, so that a block reads them all again only after a change:
    /// hosts call with a single sample at a time, and most calls bring none.
    std::atomic<bool> parametersChanged{true};
    ParameterValues blockValues{}; ///< Audio thread. The parameters as the last block to read them found them.
    MasterSection master{PlaybackEngine::maxBlockSize};
    /// Stands in for the right channel of a host that hands us only one.
    std::vector<float> spareChannel = std::vector<float>(PlaybackEngine::maxBlockSize);
    /// Until the first `prepareToPlay`, a block is silent.
    bool prepared = false;

    /// Lets one thread at a time prepare, load an instrument, or read or write a state. Never the audio thread.
    juce::CriticalSection stateLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RivlonAudioProcessor)
};

} // namespace vispel
