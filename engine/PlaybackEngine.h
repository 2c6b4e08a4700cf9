#pragma once

#include "engine/BrushMidiQueue.h"
#include "engine/KeyMap.h"
#include "engine/Parameters.h"
#include "engine/ResonanceFilters.h"
#include "engine/effects/StereoBlock.h"
#include "engine/sampler/InstrumentBuilder.h"
#include "engine/sequencer/Sequencer.h"
#include "engine/storage/FileLibrary.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace vispel {

/// The instrument itself: turns MIDI and the sequencer's patterns into hits and brush sweeps.
///
///     MIDI -+-------------+- sampler ------+- resonance filters - balance
///           +- sequencer -+- brush loops --+
class PlaybackEngine {
public:
    /// The longest block that `render` takes.
    static constexpr int maxBlockSize = 10000;

    /// An instrument that is built aside while the sound goes on. A block that is skipped would lose its MIDI and put
    /// the groove behind the song, so processing is suspended only for the exchange.
    struct Instrument {
        /// A damaged archive gives a silent instrument.
        Instrument(int tableIndex, juce::MemoryBlock archive);

        const int index;
        QSSampler sampler;
        LoopPlayer loopPlayer;
        InstrumentBuilder builder{sampler, loopPlayer}; ///< Holds the bytes that are played.
    };

    explicit PlaybackEngine(const juce::File& dataFolder = AppDataFolder::getSystemDataFolder());

    /// Loads the first instrument, unless a state has brought one. Call once, before audio starts.
    void init();
    /// Call while audio is stopped. Silences the voices, forgets the held keys and ends every glide.
    void prepare(double sampleRateHz);

    /// Any thread but the audio thread. Nothing if that instrument is loaded; an index outside the table means 0.
    [[nodiscard]] std::unique_ptr<Instrument> readInstrument(int index) const;
    /// Call while no block is running. Gives back the instrument before, with the key sets it played, to be freed once
    /// the sound has resumed.
    std::unique_ptr<Instrument> loadInstrument(std::unique_ptr<Instrument> next) noexcept;
    /// Any thread.
    [[nodiscard]] int getCurrentInstrument() const noexcept { return currentInstrument; }

    /// Audio thread. Pitch, pan and harmonics glide over `glideSamples`, which may span several blocks.
    void setParameters(const ParameterValues& values, int glideSamples) noexcept;
    /// Audio thread, or while audio is stopped. Sets pitch and pan without a glide.
    void jumpToPitchAndPan(const ParameterValues& values) noexcept;
    /// Audio thread, in time order, before the `render` of the block that `sampleOffset` lies in.
    void handleMidi(std::span<const std::uint8_t> message, int sampleOffset) noexcept;
    /// Audio thread. Overwrites both channels. An empty block leaves its MIDI to the next one.
    void render(StereoBlock output, const HostTransport& host) noexcept;

    /// Any thread but the audio thread. What the sequencer page wants kept with the state; the engine never looks
    /// inside.
    void setViewSettings(juce::MemoryBlock settings);
    [[nodiscard]] juce::MemoryBlock getViewSettings() const;

    /// Any thread but the audio thread. Appends the engine's part of a state.
    void writeState(juce::MemoryBlock& destination) const;
    /// Any thread but the audio thread. Takes the engine's part of a state from `reader`, as far as it goes, and
    /// returns the index of the instrument to load. Only with `full` are the slot choice and the view settings read.
    [[nodiscard]] int readState(ByteReader& reader, bool full);

    // Each of these says which thread may do what.
    Sequencer sequencer;
    QSSampler sampler;
    FileLibrary sequenceLibrary;

    /// Any thread. The brush's largest sample (signed), and the keys of the lower octave that were pressed, since the
    /// window last took them with `exchange`.
    std::atomic<float> brushPeak{0};
    std::array<std::atomic<bool>, keysPerOctave> hitFlags{};

    /// Any thread. The MIDI controller that modulates the brush while the envelope is in MIDI mode. Raise
    /// `learnRequest`, and the next controller that moves takes its place and raises `learned`.
    std::atomic<int> modController{1};
    std::atomic<bool> learnRequest{false}, learned{false};

private:
    /// How a strength of 0..1 becomes a level.
    struct Response {
        float gain = 0, curve = 1;

        [[nodiscard]] float levelAt(float strength) const noexcept { return std::pow(strength, curve) * gain; }
    };

    /// What the sounds that start at one sample have in common.
    struct Instant {
        int sampleOffset;
        float modulation, pitchRatio;
    };

    void handleNote(MappedKey key, int velocity, int sampleOffset) noexcept;
    void handleSlotKey(int slot, int velocity, int sampleOffset) noexcept;
    void handleController(int controller, int value, int sampleOffset) noexcept;

    /// Gives the slice's largest brush sample.
    [[nodiscard]] float playEventsAndBrush(const BlockEvents& events, int firstSample, std::span<float> output,
                                           std::span<const BrushMidiEvent>& brushMidi) noexcept;
    [[nodiscard]] float nextModulation() noexcept;
    void playStroke(const EventRecord& edge, const Instant& now) noexcept;
    void playBrushMidi(const BrushMidiEvent& event, const Instant& now) noexcept;
    void playKeySet(key_set::Index keySet, float strength, const Instant& now) noexcept;
    void applyBalance(StereoBlock output) noexcept;

    [[nodiscard]] bool readSlotRecords(ByteReader& reader);
    void readViewSettings(Bytes part);

    const juce::File dataFolder;
    LoopPlayer loopPlayer;
    std::unique_ptr<Instrument> loadedInstrument;
    std::atomic<int> currentInstrument{-1};

    Response loopResponse;
    std::array<Response, key_set::count> keySetResponses;
    SmoothedGain pitch{1}, pan{0.5f}, harmonics{0.5f};
    ResonanceFilters resonanceFilters;
    BrushMidiQueue brushMidiEvents;
    float modValue = 0;
    /// By slot. Such a key must end its pattern too, even if a state has put the slot into MIDI mode meanwhile.
    std::array<bool, Sequencer::numSlots> keyStartedPattern{};

    juce::CriticalSection viewSettingsLock;
    juce::MemoryBlock viewSettings;
};

} // namespace vispel
