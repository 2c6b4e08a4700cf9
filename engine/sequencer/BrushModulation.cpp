/*
 * Turns slot keys and the playback copy of an envelope into one smoothed value per sample. A
 * single sample counter ties the steps together: it decides which queued triggers are due and,
 * added to the slice's starting beat, where in the envelope a sample falls. Finishing a slice
 * resets the counter and empties the queue, and beginning the next one relies on both.
 */
#include "engine/sequencer/BrushModulation.h"

#include <utility>

namespace vispel {
namespace {

// Per sample at the default rate. The brush speeds up faster than it comes to rest.
constexpr double modulationRise = 0.002, modulationFall = 0.001;
// Far below hearing, and far above the denormal numbers that the fall would end in.
constexpr float negligibleModulation = 1e-15f;

} // namespace

BrushModulation::BrushModulation(std::span<Envelope> envelopesToPlay, std::atomic<int>& slot)
    : envelopes(envelopesToPlay), envelopeSlot(slot), playingEnvelope(envelopes.data()) {
    triggers.reserve(QueuedTrigger::queueCapacity);
}

void BrushModulation::prepare(double sampleRateHz, double beatsPerSample) noexcept {
    // Scaling keeps the ramps about equally long at any rate: at 88200 Hz the rise is 0.001 a
    // sample, over twice as many samples.
    riseCoefficient = static_cast<float>(modulationRise * BeatClock::defaultRateHz / sampleRateHz);
    fallCoefficient = static_cast<float>(modulationFall * BeatClock::defaultRateHz / sampleRateHz);
    timing.beatsPerSample = beatsPerSample;
}

void BrushModulation::finishSlice(int numSamples) noexcept {
    // This still compares with the old `stoppedAt`, so it has to run before `beginSlice` replaces
    // it. A press served here only stores its slot; `beginSlice` then locates the envelope.
    consumeTriggers(numSamples);
    triggers.clear();
    nextTrigger = 0;
    sampleCounter = 0;
    if (smoothedModulation < negligibleModulation)
        smoothedModulation = 0;
}

void BrushModulation::beginSlice(std::vector<QueuedTrigger>& sliceTriggers, std::optional<int> lastRelease,
                                 const Timing& start) noexcept {
    stoppedAt = lastRelease;
    std::swap(triggers, sliceTriggers);
    locate(start);
}

void BrushModulation::locate(const Timing& start) noexcept {
    timing = start;
    locateEnvelope();
}

float BrushModulation::nextSample() noexcept {
    // Relocating counts the samples already taken, so it comes before the counter moves on. The
    // step below then lands where an uninterrupted run would.
    if (nextTrigger < triggers.size() && consumeTriggers(sampleCounter))
        locateEnvelope();
    ++sampleCounter;

    envelopePosition += timing.beatsPerSample;
    if (envelopePosition >= envelopeLength)
        envelopePosition = wrapToLength(envelopePosition, envelopeLength);

    const float target = brushActive ? 1 - playingEnvelope->getPlaybackValue(static_cast<float>(envelopePosition)) : 0;
    smoothedModulation +=
        (target - smoothedModulation) * (target > smoothedModulation ? riseCoefficient : fallCoefficient);
    return smoothedModulation;
}

bool BrushModulation::consumeTriggers(int upToSample) noexcept {
    using Action = QueuedTrigger::Action;
    const std::size_t first = nextTrigger;
    while (nextTrigger < triggers.size() && triggers[nextTrigger].sampleOffset <= upToSample) {
        const QueuedTrigger& trigger = triggers[nextTrigger++];
        if (trigger.action == Action::press) {
            envelopeSlot = trigger.slot;
            brushActive = true;
        } else if (trigger.action != Action::switchToMidi && trigger.sampleOffset == stoppedAt) {
            // Only the release of the last key lets the brush go; an earlier one in the slice leaves others held.
            brushActive = false;
        }
    }
    return nextTrigger != first;
}

// The slice's starting beat belongs to its sample 0, even in a call midway, because the samples
// taken so far are added here. At 0.25 beats a sample, a start of 2 and 4 samples taken give 3
// before wrapping.
void BrushModulation::locateEnvelope() noexcept {
    playingEnvelope = &envelopes[static_cast<std::size_t>(envelopeSlot.load())];
    envelopeLength = playingEnvelope->getPlaybackLength();
    const double sliceStart = playingEnvelope->followsHost() ? timing.hostBeats : timing.clockBeats;
    envelopePosition =
        playingEnvelope->wrapPosition(sliceStart + sampleCounter * timing.beatsPerSample, envelopeLength);
}

} // namespace vispel
