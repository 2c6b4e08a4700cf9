#pragma once

#include "engine/sequencer/BeatClock.h"
#include "engine/sequencer/BrushModulation.h"
#include "engine/sequencer/BrushRecords.h"
#include "engine/sequencer/Envelope.h"
#include "engine/sequencer/EventList.h"

namespace vispel {

/// What the host says at the start of a block. As it is built, it stands for a host without a play head.
struct HostTransport {
    std::optional<double> tempoBpm; ///< Without a usable tempo, the sequencer keeps the last one.
    bool playing = false;
    double positionBeats = 0; ///< Quarter notes, while the host plays. Without a usable one, the last one runs on.
};

/// A slot key going down or up.
struct SlotTrigger {
    int slot = 0;
    int sampleOffset = 0;
    bool on = false;
};

/// What a block has to play, each in time order at offsets inside the block. Valid until the next block.
struct BlockEvents {
    std::span<const EventRecord> strokes, oneShots1, oneShots2;
};

/// The twelve pattern slots, and the clock that plays one of them at the host's tempo.
///
/// For each block the audio thread queues the block's slot keys and calls `processBlock`, which hands it the block
/// slice by slice; for each slice it plays the slice's events and takes one modulation sample for each of its samples.
/// A slot number is always within 0..11, except in the two requests.
class Sequencer {
public:
    static constexpr int numSlots = 12;

    Sequencer();

    /// Call while audio is stopped. Forgets which slot keys are held.
    void prepare(double sampleRateHz) noexcept;

    /// Audio thread, in time order. A release that no longer fits into the queue stops playback, so no key hangs.
    void queueTrigger(SlotTrigger trigger) noexcept;
    /// Audio thread, in place of `queueTrigger` for a press or a release of the key of a slot in MIDI mode: switches
    /// to that slot unless it is the pattern slot already.
    void queueMidiSlot(int slot, int sampleOffset) noexcept;
    /// Audio thread. Consumes the queue and the requests, and plays the block in slices that each begin at a slot key,
    /// so that a pattern starts and ends on its key's own sample and the music is the same whatever the size of the
    /// blocks. `playSlice(firstSample, events, numSamples)` plays a slice's events and takes its modulation samples. A
    /// block of 0 samples leaves the queue and the requests to the next one.
    template <typename PlaySlice>
    void processBlock(int numSamples, HostTransport host, PlaySlice&& playSlice) noexcept {
        if (numSamples <= 0)
            return;
        holdKeys(numSamples);
        for (int firstSample = 0, length = 0; firstSample < numSamples; firstSample += length) {
            length = releaseKeysAt(firstSample, numSamples);
            playSlice(firstSample, processSlice(length, host, firstSample + length == numSamples), length);
            host.positionBeats += clock.toBeats(length);
        }
    }

    /// Audio thread. The brush modulation of the block's next sample, 0..1.
    [[nodiscard]] float nextModulationSample() noexcept { return modulation.nextSample(); }
    /// Audio thread, after the modulation sample of a key press in MIDI mode: plays on from position 0.
    void restartFromMidi() noexcept;

    /// Audio thread. At the last usable tempo.
    [[nodiscard]] double getBeatsPerSample() const noexcept { return clock.getBeatsPerSample(); }
    /// Any thread. The host's last usable tempo; 120 bpm until a host gives one.
    [[nodiscard]] double getTempoBpm() const noexcept { return tempoBpm; }

    /// Any thread. Served at the start of the next block.
    void requestStart() noexcept { startRequest = true; }
    void requestStop() noexcept { stopRequest = true; }
    /// Any thread. Takes `slot` modulo 12; a negative one withdraws the request.
    void requestPatternSlot(int slot) noexcept;
    void requestEnvelopeSlot(int slot) noexcept;

    /// Any thread.
    [[nodiscard]] bool isPlaying() const noexcept { return playing; }
    /// Any thread. The slot whose events play, and the slot whose envelope drives the brush.
    [[nodiscard]] int getPatternSlot() const noexcept { return patternSlot; }
    [[nodiscard]] int getEnvelopeSlot() const noexcept { return envelopeSlot; }
    /// Any thread. The same, but a request that no block has served yet counts: what a saved state has to hold.
    [[nodiscard]] int getPatternSlotToStore() const noexcept;
    [[nodiscard]] int getEnvelopeSlotToStore() const noexcept;
    /// Any thread. Beats into the slot's stroke list and into its envelope, for the playheads.
    [[nodiscard]] double getPlayPosition(int slot) const noexcept;
    [[nodiscard]] double getEnvelopePlayPosition(int slot) const noexcept;

    /// Any thread but the audio thread. Appends the slot's events, envelope and two hashes: a sequence file's payload.
    void writeSlotData(int slot, juce::MemoryBlock& destination) const;
    /// Any thread but the audio thread. False, with the slot as it was, when any part of the data is damaged.
    bool readSlotData(int slot, Bytes data);

    /// Message thread.
    void copyEnvelopeToClipboard(int slot);
    void copyEventsToClipboard(int slot);

    /// Each says which thread may do what; `mode` and `offset` are atomic members of both.
    std::array<Envelope, numSlots> envelopes;
    std::array<EventList, numSlots> strokeLists;
    /// Any thread. The hash codes of the category and the name of the sequence that each slot came from.
    std::array<std::atomic<std::int32_t>, numSlots> sequenceCategoryHash{}, sequenceNameHash{};
    /// Any thread. The page's lock switch writes both and obeys the first; both are stored.
    std::array<std::atomic<bool>, 2> followLock{};
    /// Message thread. Serialised forms for `loadFromData`, empty until something is copied.
    juce::MemoryBlock envelopeClipboard, eventClipboard;

private:
    static constexpr int noSlot = -1;

    using Action = QueuedTrigger::Action;

    /// What a block's triggers come to. Only the last start counts, so a pattern never starts twice in a block.
    struct Outcome {
        std::optional<int> start, release; // Sample offsets.
        bool legato = false;               // The start took over from another slot that was still playing.
        bool releaseSounds = false;        // The key was the playing slot's own, which gives the brush-off sound.
        bool stopped = false;
        std::optional<int> stoppedAt; // The sample offset of the release that let go of the last key.
    };

    /// How the pattern got to where a block begins.
    enum class Arrival { continued, jumped, restarted };

    [[nodiscard]] BlockEvents processSlice(int numSamples, const HostTransport& host, bool endsBlock) noexcept;
    void holdKeys(int numSamples) noexcept;
    [[nodiscard]] int releaseKeysAt(int firstSample, int numSamples) noexcept;
    void finishBlock() noexcept;
    void followHost(const HostTransport& host) noexcept;
    void serveRequests(bool hostStopped, bool endsBlock) noexcept;
    [[nodiscard]] Outcome consumeTriggers() noexcept;
    void start(const QueuedTrigger& trigger, Outcome& outcome) noexcept;
    void release(const QueuedTrigger& trigger, Outcome& outcome) noexcept;
    void startSlot(double triggerPosition, int slot) noexcept;
    [[nodiscard]] bool takeSnapshots() noexcept;

    void playPattern(const Outcome& outcome, bool edited, bool hostStarted) noexcept;
    /// Sets the players going from `from`, the pattern's place at the start of the block.
    [[nodiscard]] Arrival moveTo(double from, std::optional<int> startOffset) noexcept;
    void seek(double patternPosition) noexcept;
    void seek(EventKind kind, double patternPosition) noexcept;
    /// Each kind's events from `from` on, at their samples in a slice of `numSamples`.
    void collect(double from, int numSamples) noexcept;
    void beginBrush(const Outcome& outcome, double from, bool begunPass, bool attackOnKey) noexcept;
    /// How many samples ahead of its key `list` runs: by the key's own offset in its block where the list counts from
    /// the key, and by the clock's lead where it counts from the host's beats.
    [[nodiscard]] int leadOf(const EventList& list, int startOffset) const noexcept;
    /// A hair before `patternPosition`, so that an event that lies exactly on a sample is not rounded to the one
    /// before.
    [[nodiscard]] double justBefore(double patternPosition) const noexcept;
    [[nodiscard]] EventPlayer& getPlayer(EventKind kind = EventKind::strokes) noexcept;
    [[nodiscard]] BrushModulation::Timing getSliceTiming() const noexcept;

    std::atomic<bool> playing{false}, startRequest{false}, stopRequest{false};
    std::atomic<int> patternSlot{0}, envelopeSlot{0};
    std::atomic<int> requestedPatternSlot{noSlot}, requestedEnvelopeSlot{noSlot};
    std::atomic<double> position{0}, hostPosition{0}; // Beats, at the start of the block.
    std::atomic<double> tempoBpm{BeatClock::defaultBeatsPerSecond * 60};

    // The rest is the audio thread's alone.
    double sampleRate = BeatClock::defaultRateHz;
    BeatClock clock;
    int blockLength = 0;
    bool lastHostPlaying = false;

    std::vector<QueuedTrigger> transportQueue; // Taken whole by the next slice, and then handed to the modulation.
    std::vector<QueuedTrigger> heldKeys;       // The keys of the block's later slices.
    std::size_t nextHeldKey = 0;
    int heldSlotKeys = 0;
    std::atomic<std::uint32_t> slotEdits{0}; // Of every slot's lists and envelope.
    std::uint32_t editsTaken = 0;            // The count when every snapshot last held the last edit.
    bool heldByMidiSlot = false; // Such a slot has no release: it plays until it is stopped or another one starts.
    int runningSlot = noSlot;    // The slot whose players stand where the last block ended.
    int lastStartOffset = 0;
    double clockLeadSamples = 0; // How far ahead of the host the clock was set when playing began.
    double beatsSinceStart = 0;

    BrushRecords strokes;
    std::vector<EventRecord> oneShots1, oneShots2;

    BrushModulation modulation{envelopes, envelopeSlot};
};

} // namespace vispel
