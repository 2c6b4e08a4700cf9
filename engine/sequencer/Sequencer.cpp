#include "engine/sequencer/Sequencer.h"

#include "engine/dsp/Request.h"
#include "engine/storage/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vispel {
namespace {

// Whatever a host reports beyond these is not music.
constexpr double minTempoBpm = 0.001, maxTempoBpm = 10000, maxHostPositionBeats = 1e9;

// Hosts round their position, so a note on the beat can seem to come this much after it. With much less, a key that
// the host places a hair after the beat would lose the beat's hit, and the pattern would come in with the brush already
// down. With much more, a key played clearly late would be pulled back onto the beat and strike it late, behind the
// song, where the pattern should join in without an attack.
constexpr double hostJitterBeats = 0.005;
// A pattern whose position moves by more than this has jumped; up to here it has only slipped, and misses nothing.
// With much less, each note that follows another a pass later in a host's long block would strike the pattern's first
// beat twice, or not at all. With much more, a real jump, such as a change of mode under a playing pattern, would
// strike everything it skips over at once, as a burst.
constexpr double maxSlipBeats = 0.25;
// A key pressed this near the end of the pattern is meant for its beginning. With much less, a key a moment early
// would strike an attack of its own and then the downbeat's, a flam. With much more, a pickup that is played early on
// purpose would lose its attack, and the brush would only slide in.
constexpr double earlyTriggerBeats = 0.125;
// An event that lies exactly on a sample lands on that sample, and neither on the one before nor on the one after.
constexpr double roundingMarginSamples = 1e-4;

constexpr float defaultStrokeVelocity = 0.5f, defaultStrokeBeats = 1.9f;

int slotToStore(const std::atomic<int>& request, const std::atomic<int>& current) noexcept {
    const int requested = request;
    return requested < 0 ? current.load() : requested;
}

/// The request is withdrawn only after the slot has taken it, so that a save in between finds one or the other.
bool serveSlotRequest(std::atomic<int>& request, std::atomic<int>& current) noexcept {
    int requested = request;
    if (requested < 0)
        return false;
    current = requested;
    request.compare_exchange_strong(requested, -1);
    return true;
}

// The position, the host's position and the tempo are stored once or twice a call, and other threads only show them.
// An ordered store would wait each time until every store before it had reached the other cores.
template <typename Value>
void publish(std::atomic<Value>& field, Value value) noexcept {
    field.store(value, std::memory_order_relaxed);
}

template <typename Structure>
juce::MemoryBlock serialise(const Structure& structure) {
    juce::MemoryBlock form;
    structure.writeToData(form);
    return form;
}

} // namespace

Sequencer::Sequencer() {
    transportQueue.reserve(QueuedTrigger::queueCapacity);
    heldKeys.reserve(QueuedTrigger::queueCapacity);
    oneShots1.reserve(EventPlayer::maxRecords);
    oneShots2.reserve(EventPlayer::maxRecords);
    for (int slot = 0; slot < numSlots; ++slot) {
        envelopes[slot].countEditsIn(slotEdits);
        strokeLists[slot].countEditsIn(slotEdits);
    }
    for (EventList& list : strokeLists)
        for (const float start : {0.0f, 2.0f, 4.0f, 6.0f})
            list.addEvent(start, defaultStrokeVelocity, defaultStrokeBeats);
    prepare(BeatClock::defaultRateHz);
}

void Sequencer::prepare(double sampleRateHz) noexcept {
    sampleRate = sampleRateHz;
    heldSlotKeys = 0;
    // A host without a tempo still gets the groove at the same speed at every rate.
    clock.setBeatsPerSample(tempoBpm / 60 / sampleRate);
    modulation.prepare(sampleRate, clock.getBeatsPerSample());
}

void Sequencer::queueTrigger(SlotTrigger trigger) noexcept {
    if (transportQueue.size() < QueuedTrigger::maxKeys)
        transportQueue.push_back({trigger.on ? Action::press : Action::release, trigger.slot, trigger.sampleOffset});
    else if (!trigger.on)
        requestStop();
}

void Sequencer::queueMidiSlot(int slot, int sampleOffset) noexcept {
    if (transportQueue.size() < QueuedTrigger::maxKeys)
        transportQueue.push_back({Action::switchToMidi, slot, sampleOffset});
}

BlockEvents Sequencer::processSlice(int numSamples, const HostTransport& host, bool endsBlock) noexcept {
    finishBlock();
    blockLength = numSamples;

    const bool hostStarted = host.playing && !lastHostPlaying, hostStopped = lastHostPlaying && !host.playing;
    followHost(host);
    serveRequests(hostStopped, endsBlock);
    const Outcome outcome = consumeTriggers();
    const bool edited = takeSnapshots();
    publish(position, clock.getPosition());

    // With the song at rest, whatever the pattern had next would be a stray hit.
    if (!hostStopped && (playing || outcome.release))
        playPattern(outcome, edited, hostStarted);
    if (outcome.stopped)
        strokes.addSilentStop();
    if (!playing)
        runningSlot = noSlot;

    modulation.beginSlice(transportQueue, outcome.stoppedAt, getSliceTiming());
    return {strokes.records, oneShots1, oneShots2};
}

void Sequencer::restartFromMidi() noexcept {
    playing = true;
    position = 0;
    clock.jumpTo(-clock.toBeats(modulation.getSamplesTaken())); // The clock stands at the start of the slice.
    modulation.locate(getSliceTiming());
}

void Sequencer::requestPatternSlot(int slot) noexcept {
    requestedPatternSlot = slot < 0 ? noSlot : slot % numSlots;
}

void Sequencer::requestEnvelopeSlot(int slot) noexcept {
    requestedEnvelopeSlot = slot < 0 ? noSlot : slot % numSlots;
}

int Sequencer::getPatternSlotToStore() const noexcept {
    return slotToStore(requestedPatternSlot, patternSlot);
}

int Sequencer::getEnvelopeSlotToStore() const noexcept {
    return slotToStore(requestedEnvelopeSlot, envelopeSlot);
}

double Sequencer::getPlayPosition(int slot) const noexcept {
    const EventList& list = strokeLists[slot];
    return list.wrapPosition(list.followsHost() ? hostPosition : position, list.getLength());
}

double Sequencer::getEnvelopePlayPosition(int slot) const noexcept {
    const Envelope& envelope = envelopes[slot];
    return envelope.wrapPosition(envelope.followsHost() ? hostPosition : position, envelope.getLength());
}

void Sequencer::writeSlotData(int slot, juce::MemoryBlock& destination) const {
    ByteWriter writer(destination);
    writer.writeCountedBytes(asBytes(serialise(strokeLists[slot])));
    writer.writeCountedBytes(asBytes(serialise(envelopes[slot])));
    writer.write<std::int32_t>(sequenceCategoryHash[slot]);
    writer.write<std::int32_t>(sequenceNameHash[slot]);
}

bool Sequencer::readSlotData(int slot, Bytes data) {
    ByteReader reader(data);
    const auto events = EventList::parse(reader.readCountedBytes().value_or(Bytes{}));
    const auto envelope = Envelope::parse(reader.readCountedBytes().value_or(Bytes{}));
    const auto categoryHash = reader.read<std::int32_t>();
    const auto nameHash = reader.read<std::int32_t>();
    if (!events || !envelope || !categoryHash || !nameHash)
        return false;

    strokeLists[slot].load(*events);
    envelopes[slot].load(*envelope);
    sequenceCategoryHash[slot] = *categoryHash;
    sequenceNameHash[slot] = *nameHash;
    return true;
}

void Sequencer::copyEnvelopeToClipboard(int slot) {
    envelopeClipboard = serialise(envelopes[slot]);
}

void Sequencer::copyEventsToClipboard(int slot) {
    eventClipboard = serialise(strokeLists[slot]);
}

// In time order, as the slices will take them.
void Sequencer::holdKeys(int numSamples) noexcept {
    heldKeys.clear();
    std::swap(heldKeys, transportQueue);
    nextHeldKey = 0;
    int earliest = 0;
    for (QueuedTrigger& key : heldKeys)
        earliest = key.sampleOffset = std::clamp(key.sampleOffset, earliest, numSamples - 1);
}

int Sequencer::releaseKeysAt(int firstSample, int numSamples) noexcept {
    for (; nextHeldKey < heldKeys.size() && heldKeys[nextHeldKey].sampleOffset == firstSample; ++nextHeldKey)
        transportQueue.push_back({heldKeys[nextHeldKey].action, heldKeys[nextHeldKey].slot, 0});
    const int sliceEnd = nextHeldKey < heldKeys.size() ? heldKeys[nextHeldKey].sampleOffset : numSamples;
    return sliceEnd - firstSample;
}

void Sequencer::finishBlock() noexcept {
    modulation.finishSlice(blockLength);
    clock.advance(blockLength);
    beatsSinceStart += clock.toBeats(blockLength);
    if (lastHostPlaying)
        publish(hostPosition, hostPosition + clock.toBeats(blockLength)); // Stands if the host has no usable position.
    strokes.records.clear();
    oneShots1.clear();
    oneShots2.clear();
}

void Sequencer::followHost(const HostTransport& host) noexcept {
    if (const double tempo = host.tempoBpm.value_or(0); tempo >= minTempoBpm && tempo <= maxTempoBpm) {
        publish(tempoBpm, tempo);
        clock.setBeatsPerSample(tempo / 60 / sampleRate);
    }
    if (!host.playing)
        publish(hostPosition, 0.0);
    else if (std::abs(host.positionBeats) <= maxHostPositionBeats)
        publish(hostPosition, host.positionBeats);

    if (std::exchange(lastHostPlaying, host.playing) != host.playing)
        for (int slot = 0; slot < numSlots; ++slot)
            envelopes[slot].hostPlaying = strokeLists[slot].hostPlaying = host.playing;
}

void Sequencer::serveRequests(bool hostStopped, bool endsBlock) noexcept {
    serveSlotRequest(requestedPatternSlot, patternSlot);
    // A slot that another took over from has had its envelope restarted but not its strokes: put them back in step.
    if (serveSlotRequest(requestedEnvelopeSlot, envelopeSlot))
        envelopes[envelopeSlot].setStartPosition(strokeLists[envelopeSlot].getStartPosition());

    // The play and stop buttons, and a release that found the queue full, come after the block's keys.
    const auto queueAtEnd = [this](Action action) { transportQueue.push_back({action, patternSlot, blockLength - 1}); };
    if (endsBlock && takeRequest(stopRequest))
        queueAtEnd(Action::stop);
    if (endsBlock && takeRequest(startRequest))
        queueAtEnd(Action::press);
    if (hostStopped)
        queueAtEnd(Action::stop);
}

Sequencer::Outcome Sequencer::consumeTriggers() noexcept {
    if (transportQueue.empty())
        return {}; // As nearly every call of a few samples.
    int earliest = 0;
    for (QueuedTrigger& trigger : transportQueue)
        earliest = trigger.sampleOffset = std::clamp(trigger.sampleOffset, earliest, blockLength - 1);

    // A host sends one note's release and the next note's press at the same moment in either order. The releases of a
    // sample count after its presses, so that back-to-back notes hand the pattern on and never stop it in between:
    // the clock keeps its place, and with it where every pattern stands.
    Outcome outcome;
    const auto consume = [&](const QueuedTrigger& trigger) {
        if (trigger.action == Action::release || trigger.action == Action::stop)
            release(trigger, outcome);
        else if (trigger.action == Action::press || trigger.slot != patternSlot)
            start(trigger, outcome);
    };
    for (auto group = transportQueue.begin(); group != transportQueue.end();) {
        const int sample = group->sampleOffset;
        const auto end = std::find_if(group, transportQueue.end(), [sample](const QueuedTrigger& trigger) {
            return trigger.sampleOffset != sample;
        });
        for (const bool releases : {false, true})
            for (auto trigger = group; trigger != end; ++trigger)
                if ((trigger->action == Action::release) == releases)
                    consume(*trigger);
        group = end;
    }
    return outcome;
}

void Sequencer::start(const QueuedTrigger& trigger, Outcome& outcome) noexcept {
    heldByMidiSlot = trigger.action == Action::switchToMidi;
    if (!heldByMidiSlot)
        ++heldSlotKeys;
    outcome = {};
    outcome.start = trigger.sampleOffset;
    outcome.legato = playing && trigger.slot != patternSlot;
    const double leadSamples = trigger.sampleOffset / 2.0;
    if (!playing)
        clockLeadSamples = leadSamples;
    startSlot(hostPosition + clock.toBeats(leadSamples), trigger.slot);
}

void Sequencer::release(const QueuedTrigger& trigger, Outcome& outcome) noexcept {
    const bool stopsAll = trigger.action == Action::stop;
    const bool ownKey = stopsAll || trigger.slot == patternSlot;
    heldSlotKeys = stopsAll ? 0 : std::max(0, heldSlotKeys - 1);
    heldByMidiSlot = heldByMidiSlot && !ownKey; // Its own key only comes here once the slot has left MIDI mode.
    outcome.stopped = heldSlotKeys == 0 && !heldByMidiSlot;

    // When two notes on one key meet, a host may send the first one's release after the second one's press.
    if (playing && (outcome.stopped || (ownKey && !outcome.start))) {
        outcome.release = trigger.sampleOffset;
        outcome.releaseSounds = ownKey;
    }
    if (outcome.stopped) {
        outcome.stoppedAt = outcome.stoppedAt.value_or(trigger.sampleOffset); // Releases of nothing come after.
        playing = false;
    }
}

void Sequencer::startSlot(double triggerPosition, int slot) noexcept {
    if (!playing.exchange(true)) {
        clock.jumpTo(triggerPosition);
        envelopeSlot = slot;
    }
    patternSlot = slot;
    envelopes[envelopeSlot].setStartPosition(triggerPosition);
    envelopes[slot].setStartPosition(clock.getPosition());
    strokeLists[slot].setStartPosition(clock.getPosition());
}

// All slots, so that the one a key switches to is up to date even if it is locked just then. One look at the count of
// their edits tells whether any of them has changed since all were last up to date; the edits that a slice misses
// while the lock is held are the ones that the slots' own checks would miss as well.
bool Sequencer::takeSnapshots() noexcept {
    const std::uint32_t edits = slotEdits;
    if (edits == editsTaken)
        return false;
    bool patternEdited = false, allCurrent = true;
    for (int slot = 0; slot < numSlots; ++slot) {
        envelopes[slot].takeSnapshot();
        if (strokeLists[slot].takeSnapshot() && slot == patternSlot)
            patternEdited = true;
        allCurrent = allCurrent && envelopes[slot].hasCurrentSnapshot() && strokeLists[slot].hasCurrentSnapshot();
    }
    if (allCurrent)
        editsTaken = edits;
    return patternEdited;
}

void Sequencer::playPattern(const Outcome& outcome, bool edited, bool hostStarted) noexcept {
    const EventList& list = strokeLists[patternSlot];
    if (list.mode == WrapMode::midi) {
        // The keys play this slot's brush; all that is left to do is to end what another slot began.
        runningSlot = noSlot;
        strokes.addEnd(outcome.start.value_or(0));
        strokes.settle();
        return;
    }

    const EventPlayer& player = list.getPlayer(); // Looked up once: the slot is atomic, and each look would load it.
    const double from = list.wrapPosition(clock.getPosition(), player.getLength());
    const Arrival arrival = moveTo(from, outcome.start);
    const std::optional<float> underWay = player.strokeUnderWay();
    // Taken before the slice is played, which would count how far it reaches. The host places a key on the sample
    // nearest its beat, so the beat's own stroke may land on the sample after the key, and in a slice of its own.
    const bool begunPass = player.hasBegunPass();
    const bool attackOnKey = outcome.start && player.startsWithin(clock.toBeats(1));

    // A pattern that has begun ahead of its key ends as much ahead of the release, short of its next downbeat.
    // However short the note, though, what lies on the key itself is played.
    const int numSamples =
        outcome.stopped ? std::max(*outcome.release, outcome.start.value_or(-1) + 1) - leadOf(list, lastStartOffset)
                        : blockLength;
    if (numSamples > 0)
        collect(from, numSamples);

    if (hostStarted && playing && underWay && !strokes.hasStart())
        strokes.addStart(0, *underWay);
    if (arrival == Arrival::restarted && playing)
        beginBrush(outcome, from, begunPass, attackOnKey);
    else if ((edited || arrival == Arrival::jumped) && !underWay)
        strokes.addEnd(0); // The stroke that was sounding, if any, is no longer there to end itself.
    if (outcome.release && outcome.releaseSounds)
        strokes.addEnd(*outcome.release);
    else if (outcome.release)
        strokes.addSilentEnd(*outcome.release);
    strokes.settle();
}

// A key of another slot comes k samples into its block, one pass after the key of the pattern that plays:
//
//                                 block before |  block of the key
//   host         ------------------------------|-----------------k---------------
//   old pattern  ===== pass n =====|=== n+1 ===|
//                                  |<--------->|  intoPass
//   new pattern                                |==== pass 1, from intoPass on ===
//                                  |<---------- lead ----------->|
//                                              |<------ k ------>|
//
// A pattern runs ahead of its key by its lead (`leadOf`): by the clock's lead, half the offset of the key that began
// playing, where it counts from the host's beats, and by its key's offset in its block where it counts from the key.
// So the old one has begun pass n + 1 that much before the new key, and the new one, played from the block's start,
// runs k samples ahead of its own. Where the old one has struck something of its new pass already, and that part is
// no longer than the slip (lead + k and the host's jitter), the new pattern goes on from `intoPass` instead of
// striking its own first beat again a moment later, as a flam; where it has struck nothing, the new one begins whole.
// A key of the same slot whose pattern stands within the slip of where the key puts it has begun that pass by itself,
// and goes on. Played in slices, each key stands at the start of its own, and k and the lead are 0.
Sequencer::Arrival Sequencer::moveTo(double from, std::optional<int> startOffset) noexcept {
    const int slot = patternSlot, previousSlot = std::exchange(runningSlot, slot);
    const double distance =
        previousSlot == slot ? getPlayer().distanceTo(from) : std::numeric_limits<double>::infinity();
    if (!startOffset) {
        if (distance <= maxSlipBeats)
            return Arrival::continued;
        seek(from);
        return Arrival::jumped;
    }

    // When a note is followed by the next one a pass later, the pattern may have begun its next pass already. With
    // the same key it must not begin it twice.
    const int previousLead = std::exchange(lastStartOffset, *startOffset);
    const EventList& previous = strokeLists[previousSlot == noSlot ? slot : previousSlot];
    const int lead = leadOf(previous, previousLead);
    const double slip = std::min(clock.toBeats(lead + *startOffset) + hostJitterBeats, maxSlipBeats);
    const bool hasRunAWhile = std::exchange(beatsSinceStart, 0) > maxSlipBeats;
    if (hasRunAWhile && distance <= slip)
        return Arrival::continued;

    // A key on a beat starts with that beat's events, no later and no earlier ones, although the host has rounded its
    // position and the clock is set ahead of it.
    const double allowance = std::min(clock.toBeats(clockLeadSamples) + hostJitterBeats, maxSlipBeats);
    const double nearestBeat = std::round(from);
    const bool onBeat = std::abs(from - nearestBeat) <= allowance;
    // A key a moment before the downbeat begins the next pass.
    const double beginning = onBeat ? wrapToLength(nearestBeat, getPlayer().getLength()) : from;

    // With another slot's key, what the pattern it follows has struck of its new pass already stands in for what the
    // new one has as early in its own: both would come a moment apart, as a flam. Where the old one has struck nothing
    // yet, the new one begins whole.
    const bool takesOver = hasRunAWhile && onBeat && previousSlot != noSlot && previousSlot != slot;
    bool strokesTakenOver = false;
    for (const EventKind kind : eventKinds) {
        const EventPlayer& old = previous.getList(kind).getPlayer();
        const double intoPass = old.getPassPosition();
        const bool standsIn = takesOver && old.hasBegunPass() && intoPass > 0 && intoPass <= slip;
        seek(kind, standsIn ? beginning + intoPass : beginning);
        strokesTakenOver = strokesTakenOver || (standsIn && kind == EventKind::strokes);
    }
    // A stroke that the old pattern began is ended by the new one's, or else at once, as after a jump.
    return strokesTakenOver ? Arrival::jumped : Arrival::restarted;
}

void Sequencer::seek(double patternPosition) noexcept {
    for (const EventKind kind : eventKinds)
        seek(kind, patternPosition);
}

void Sequencer::seek(EventKind kind, double patternPosition) noexcept {
    getPlayer(kind).seek(justBefore(patternPosition));
}

// Each sample plays what has come due since the sample before, so an event sounds on the first sample at or after its
// time, and lands there whatever the blocks. A release comes first on its own sample, and so a note that ends on a beat
// leaves out that beat's events, although the host has placed its keys, and with them the pattern, up to a sample away
// from the beats: all that lies up to a sample ahead of the release is left out.
void Sequencer::collect(double from, int numSamples) noexcept {
    const double firstDue = from - clock.toBeats(1 - roundingMarginSamples); // Just after the sample before.
    const double lastDue = firstDue + clock.toBeats(numSamples);
    const std::array outputs{&strokes.records, &oneShots1, &oneShots2}; // By kind.
    for (const EventKind kind : eventKinds) {
        std::vector<EventRecord>& records = *outputs[indexOf(kind)];
        getPlayer(kind).getEvents(firstDue, lastDue, records);
        for (EventRecord& record : records) {
            const double intoSlice = (record.time - from) / clock.getBeatsPerSample();
            record.time = std::clamp(std::ceil(intoSlice - roundingMarginSamples), 0.0, numSamples - 1.0);
        }
    }
}

int Sequencer::leadOf(const EventList& list, int startOffset) const noexcept {
    return list.countsFromTrigger() ? startOffset : static_cast<int>(std::ceil(clockLeadSamples));
}

double Sequencer::justBefore(double patternPosition) const noexcept {
    return patternPosition - clock.toBeats(roundingMarginSamples);
}

// A pattern that is drawn to begin with the brush down does so at once, wherever the trigger has placed it.
void Sequencer::beginBrush(const Outcome& outcome, double from, bool begunPass, bool attackOnKey) noexcept {
    const EventPlayer& player = getPlayer();
    const std::optional<float> firstVelocity = player.strokeDrawnAt(0);
    if (!firstVelocity) {
        const int firstRecord = strokes.records.empty() ? blockLength : strokes.records.front().sampleOffset();
        if (outcome.legato && strokes.isBrushDown())
            strokes.addEnd(std::min(*outcome.start, firstRecord));
        else
            strokes.addSilentEnd(0);
        return;
    }
    // Only what the pattern strikes on the key itself stands in for the attack, or a longer block would lose it.
    if (attackOnKey || strokes.hasStartBy(*outcome.start))
        return;

    // The attack is left out where the brush is moving already, and where the first stroke is about to give it.
    const double keyPosition = wrapToLength(from + clock.toBeats(*outcome.start), player.getLength());
    const bool moving = outcome.legato ? strokes.isBrushDown() : player.strokeDrawnAt(keyPosition).has_value();
    const bool firstStrokeDue = keyPosition > player.getLength() - earlyTriggerBeats || !begunPass;
    if (moving || firstStrokeDue)
        strokes.addStart(0, 0);
    else
        strokes.addStart(*outcome.start, *firstVelocity);
}

EventPlayer& Sequencer::getPlayer(EventKind kind) noexcept {
    return strokeLists[patternSlot].getList(kind).getPlayer();
}

BrushModulation::Timing Sequencer::getSliceTiming() const noexcept {
    return {clock.getPosition(), hostPosition, clock.getBeatsPerSample()};
}

} // namespace vispel
