#pragma once

#include "engine/sequencer/BeatClock.h"
#include "engine/sequencer/Envelope.h"
#include "engine/sequencer/QueuedTrigger.h"

#include <atomic>
#include <optional>
#include <span>
#include <vector>

namespace vispel {

/// The speed of the brush, once a sample: one minus the value of the envelope that leads, smoothed. Each slot key takes
/// effect at its own sample: a press hands the brush to its slot's envelope, and the release of the last key held lets
/// the brush come to rest.
///
/// Audio thread, but for the constructor, which is the only step that allocates. For each slice of a block the
/// sequencer calls `finishSlice` for the slice before, then `beginSlice`, and then `nextSample` once for each sample.
class BrushModulation {
public:
    /// Where a slice begins, on the sequencer's clock and on the host's, and the pace of both.
    struct Timing {
        double clockBeats = 0, hostBeats = 0;
        double beatsPerSample = BeatClock::defaultBeatsPerSecond / BeatClock::defaultRateHz;
    };

    /// Plays the envelope that `envelopeSlot` names, and moves that slot to a pressed key's own at the key's sample.
    BrushModulation(std::span<Envelope> envelopes, std::atomic<int>& envelopeSlot);

    /// Call while audio is stopped. `beatsPerSample` is the pace until the next slice begins.
    void prepare(double sampleRateHz, double beatsPerSample) noexcept;
    /// Serves the triggers of the slice before that are still due, in case not all of its samples were asked for.
    void finishSlice(int numSamples) noexcept;
    /// Takes the slice's triggers, in time order, and hands back an empty queue with the same room. `stoppedAt` is the
    /// offset of the release that let go of the last key, if one did.
    void beginSlice(std::vector<QueuedTrigger>& triggers, std::optional<int> stoppedAt, const Timing& start) noexcept;
    /// After the clock has jumped within the slice: follows the envelope from where the clock now stands.
    void locate(const Timing& start) noexcept;

    /// 0..1.
    [[nodiscard]] float nextSample() noexcept;
    /// Of the current slice.
    [[nodiscard]] int getSamplesTaken() const noexcept { return sampleCounter; }

private:
    bool consumeTriggers(int upToSample) noexcept;
    void locateEnvelope() noexcept;

    std::span<Envelope> envelopes;
    std::atomic<int>& envelopeSlot;

    std::vector<QueuedTrigger> triggers;
    std::size_t nextTrigger = 0;
    std::optional<int> stoppedAt;
    Timing timing;
    int sampleCounter = 0;

    bool brushActive = false;
    Envelope* playingEnvelope;
    int envelopeLength = defaultPatternBeats;
    double envelopePosition = 0;
    float riseCoefficient = 0, fallCoefficient = 0, smoothedModulation = 0;
};

} // namespace vispel
