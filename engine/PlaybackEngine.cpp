/*
 * Turns MIDI and the sequencer's events into one mono signal, which the balance then spreads over
 * both channels. Keys of the lower octave start sampler voices directly, while slot keys and
 * modulation are queued with their sample offset until `render`. There the sequencer cuts the
 * block into slices; each is walked sample by sample to start what is due and to write the brush
 * loop, and the sampler's hits are added at the end. Pitch, modulation and the loop's gate carry
 * over from slice to slice. Instruments are read aside and exchanged between blocks.
 */
#include "engine/PlaybackEngine.h"

#include "engine/dsp/Peak.h"
#include "engine/storage/FileAccess.h"

namespace vispel {
namespace {

constexpr float highestMidiValue = 127;

// The sweep and its two ends are recorded as loud as the hits, but belong well behind them.
constexpr float brushTrim = 0.3f, brushOnTrim = 0.3f, brushOffTrim = 0.09f;

/// Hands `play` the events at the front of `pending` whose sample has come, and removes them.
template <typename Event, typename Play>
void playDue(std::span<const Event>& pending, int sampleOffset, Play play) noexcept {
    // Compares with `<=`, so an event that is already late plays at the next sample instead of
    // blocking those behind it. This relies on ascending offsets: with 0, 5, 5 the first plays at
    // sample 0 and the other two, in order, at sample 5.
    for (; !pending.empty() && pending.front().sampleOffset() <= sampleOffset; pending = pending.subspan(1))
        play(pending.front());
}

} // namespace

PlaybackEngine::Instrument::Instrument(int tableIndex, juce::MemoryBlock archive) : index(tableIndex) {
    builder.build(std::move(archive), "instrument");
}

PlaybackEngine::PlaybackEngine(const juce::File& folder)
    : sequenceLibrary("vispelsequence", product::appGroupId, "Factory Sequences", "User Sequences", folder),
      dataFolder(folder) {}

void PlaybackEngine::init() {
    // Nothing is loaded here, so `currentInstrument` is still -1 and `readInstrument` cannot
    // return null.
    if (loadedInstrument == nullptr)
        loadInstrument(readInstrument(0));
}

void PlaybackEngine::prepare(double sampleRateHz) {
    sampler.prepare(static_cast<float>(sampleRateHz));
    loopPlayer.prepare(static_cast<float>(sampleRateHz));
    sequencer.prepare(sampleRateHz);
    resonanceFilters.prepare(sampleRateHz);
    modValue = 0;
    // A glide is counted in samples, so one left over from another sample rate would last the
    // wrong time.
    for (auto* smoothed : {&pitch, &pan, &harmonics})
        smoothed->jumpTo(smoothed->getTarget());
    for (auto& flag : hitFlags)
        flag = false;
}

std::unique_ptr<PlaybackEngine::Instrument> PlaybackEngine::readInstrument(int index) const {
    // Corrected before the comparison, so that a bad index also counts as loaded when instrument 0
    // is playing.
    if (!juce::isPositiveAndBelow(index, instrumentCount))
        index = 0;
    if (index == currentInstrument)
        return nullptr;
    const auto path = juce::String("appdata/") + InstrumentArchiveTable[static_cast<std::size_t>(index)].archive;
    const auto file = AppDataFolder::resolve(product::name, path, dataFolder);
    // A file that cannot be read becomes an empty archive, which keeps the requested index.
    return std::make_unique<Instrument>(index, readWholeFile(file).value_or(juce::MemoryBlock()));
}

// `next` must not be null, though `readInstrument` returns null for the instrument in use; callers
// have to check. Going from A to B, the first swap puts B's key sets into the playing sampler and
// A's into B's object. The second swap hands them on to A's object, which is returned.
std::unique_ptr<PlaybackEngine::Instrument> PlaybackEngine::loadInstrument(std::unique_ptr<Instrument> next) noexcept {
    currentInstrument = next->index;
    sampler.swapInstrumentWith(next->sampler);
    loopPlayer.setLoops(next->loopPlayer.getLoops());
    resonanceFilters.setResonances(InstrumentResonanceTable[static_cast<std::size_t>(next->index)]);
    auto previous = std::exchange(loadedInstrument, std::move(next));
    // The key sets that played until now point into the bytes of the instrument before, so they go back to it, to be
    // freed with those bytes. An instrument in use is thus left with none, and none that could go stale.
    if (previous)
        previous->sampler.swapInstrumentWith(loadedInstrument->sampler);
    return previous;
}

void PlaybackEngine::setParameters(const ParameterValues& values, int glideSamples) noexcept {
    using namespace parameter;
    // Gains and curves change at once, while the three values at the end glide. The loop reads its
    // response at every sample, but a hit keeps the level that it started with.
    loopResponse = {values[brushGain] * brushTrim, toLoopCurve(values[brushCurve])};
    // The rows follow the order of `key_set::Index`, by which they are looked up. With the default
    // gain, brush-on peaks at 0.75 * 0.3 = 0.225.
    keySetResponses = {{
        {values[brushOnGain] * brushOnTrim, toKeySetCurve(values[brushOnCurve])},
        {values[brushOffGain] * brushOffTrim, toKeySetCurve(values[brushOffCurve])},
        {values[oneShot1Gain], toKeySetCurve(values[oneShot1Curve])},
        {values[oneShot2Gain], toKeySetCurve(values[oneShot2Curve])},
        {values[oneShot3Gain], toKeySetCurve(values[oneShot3Curve])},
        {values[oneShot4Gain], toKeySetCurve(values[oneShot4Curve])},
    }};
    pitch.setTarget(toPitchRatio(values[parameter::pitch]), glideSamples);
    pan.setTarget(values[parameter::pan], glideSamples);
    harmonics.setTarget(values[parameter::harmonics], glideSamples);
}

void PlaybackEngine::jumpToPitchAndPan(const ParameterValues& values) noexcept {
    pitch.jumpTo(parameter::toPitchRatio(values[parameter::pitch]));
    pan.jumpTo(values[parameter::pan]);
}

void PlaybackEngine::handleMidi(std::span<const std::uint8_t> message, int sampleOffset) noexcept {
    // The mask drops the channel, so 0x93 is a note-on like 0x90 and all channels play alike.
    constexpr int kindMask = 0xF0, dataMask = 0x7F;
    constexpr int noteOff = 0x80, noteOn = 0x90, controlChange = 0xB0;
    if (message.size() < 3)
        return;

    const int kind = message[0] & kindMask, number = message[1] & dataMask, value = message[2] & dataMask;
    // A note-on with velocity 0 is a release in MIDI, and a note-off is given the same 0, so
    // velocity alone tells press from release further on.
    if (kind == noteOn || kind == noteOff)
        handleNote(MappedKey(number), kind == noteOn ? value : 0, sampleOffset);
    else if (kind == controlChange)
        handleController(number, value, sampleOffset);
}

// Key 36 plays one-shot 1 and key 48 triggers slot 0. At the default curve and gain, velocity 100
// gives (100 / 127)^1.7 * 0.75, about 0.5. Releasing a key of the lower octave does nothing.
void PlaybackEngine::handleNote(MappedKey key, int velocity, int sampleOffset) noexcept {
    if (key.playsSlot) {
        handleSlotKey(key.position, velocity, sampleOffset);
    } else if (velocity > 0) {
        hitFlags[static_cast<std::size_t>(key.position)] = true;
        const float level = keySetResponses[key.keySet()].levelAt(static_cast<float>(velocity) / highestMidiValue);
        // MIDI is handled before the block is rendered, so the glide's value at this sample is not
        // known yet and its target is used.
        sampler.noteOn(key.keySet(), sampleOffset, velocity, level, pitch.getTarget());
    }
}

void PlaybackEngine::handleSlotKey(int slot, int velocity, int sampleOffset) noexcept {
    const bool pressed = velocity > 0;
    const auto index = static_cast<std::size_t>(slot);
    const bool inMidiMode = sequencer.strokeLists[index].mode == WrapMode::midi;
    // Written on a press only, so that the release can still see how the key began.
    if (pressed)
        keyStartedPattern[index] = !inMidiMode;

    if (!inMidiMode || keyStartedPattern[index]) {
        sequencer.queueTrigger({slot, sampleOffset, pressed});
        return;
    }
    sequencer.queueMidiSlot(slot, sampleOffset);
    brushMidiEvents.push(
        {pressed ? BrushMidiEvent::Kind::press : BrushMidiEvent::Kind::release, sampleOffset, velocity});
}

void PlaybackEngine::handleController(int controller, int value, int sampleOffset) noexcept {
    // The exchange lets one request claim one controller. `learned` follows the new number, so a
    // thread that sees it raised finds that number in place. The same message then also counts as
    // modulation.
    if (learnRequest.exchange(false)) {
        modController = controller;
        learned = true;
    }
    if (controller == modController)
        brushMidiEvents.push({BrushMidiEvent::Kind::modulation, sampleOffset, value});
}

void PlaybackEngine::render(StereoBlock output, const HostTransport& host) noexcept {
    jassert(output.size() <= maxBlockSize);
    const auto numSamples = static_cast<int>(output.size());
    if (numSamples == 0)
        return;

    // The instrument is mono up to the balance control, and is made in the left channel.
    const auto mono = output.left;
    // This view shrinks as events are played and is passed by reference, so each slice goes on
    // where the one before stopped.
    auto brushMidi = brushMidiEvents.queued();
    float peak = 0;
    // The slices come before the sampler's render, because they start voices at offsets within
    // this block. They also overwrite the channel, so hits added earlier would be lost.
    sequencer.processBlock(numSamples, host, [&](int firstSample, const BlockEvents& events, int length) {
        const auto slice = mono.subspan(static_cast<std::size_t>(firstSample), static_cast<std::size_t>(length));
        peak = std::max(peak, playEventsAndBrush(events, firstSample, slice, brushMidi));
    });
    // Not before the last slice, since `brushMidi` still looks into the queue's storage.
    brushMidiEvents.clear();
    raisePeak(brushPeak, peak);
    // Added inline, since a call into the vector operations costs more than a block of a few samples.
    const std::span<const float> hits = sampler.render(numSamples);
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] += hits[i];
    resonanceFilters.process(mono, pitch.getTarget(), harmonics);
    applyBalance(output);
}

float PlaybackEngine::playEventsAndBrush(const BlockEvents& events, int firstSample, std::span<float> output,
                                         std::span<const BrushMidiEvent>& brushMidi) noexcept {
    auto strokes = events.strokes, oneShots1 = events.oneShots1, oneShots2 = events.oneShots2;
    float peak = 0;

    // The sequencer counts from the start of the slice, everything else from the start of the block.
    for (int i = 0; float& sample : output) {
        const int intoSlice = i++;
        // Built once per sample even if nothing starts, because both calls advance a running
        // value. Sample 10 of a slice that begins at 128 has the offset 138, which the sampler and
        // the brush's MIDI events go by.
        const Instant now{firstSample + intoSlice, nextModulation(), pitch.nextValue()};
        playDue(strokes, intoSlice, [&](const EventRecord& edge) { playStroke(edge, now); });
        // For a one-shot, `on` does not mean start or stop; it picks which of the lane's two key
        // sets sounds.
        playDue(oneShots1, intoSlice, [&](const EventRecord& hit) {
            playKeySet(hit.on ? key_set::oneShot2 : key_set::oneShot1, hit.velocity, now);
        });
        playDue(oneShots2, intoSlice, [&](const EventRecord& hit) {
            playKeySet(hit.on ? key_set::oneShot4 : key_set::oneShot3, hit.velocity, now);
        });
        // Comes before the brush's MIDI, so that a press at this very sample can open the gate
        // again. It stays open afterwards only while the sequencer reports that it is playing.
        if (!sequencer.isPlaying())
            loopPlayer.gate = false;
        playDue(brushMidi, now.sampleOffset, [&](const BrushMidiEvent& event) { playBrushMidi(event, now); });

        sample = loopPlayer.render(now.modulation, loopResponse.gain, loopResponse.curve, now.pitchRatio);
        peak = std::max(peak, sample);
    }
    return peak;
}

float PlaybackEngine::nextModulation() noexcept {
    // The sequencer's clock runs on this call, so it is made even while a controller stands in for the envelope.
    const float drawn = sequencer.nextModulationSample();
    const auto& envelope = sequencer.envelopes[static_cast<std::size_t>(sequencer.getEnvelopeSlot())];
    return envelope.mode == WrapMode::midi ? modValue : drawn;
}

void PlaybackEngine::playStroke(const EventRecord& edge, const Instant& now) noexcept {
    // There are three cases: a start plays brush-on, an end plays brush-off at the current
    // modulation, and an end marked silent plays nothing. The gate follows the edge in all three.
    if (edge.on)
        playKeySet(key_set::brushOn, edge.velocity, now);
    else if (edge.velocity != EventRecord::silent)
        playKeySet(key_set::brushOff, now.modulation, now); // The brush lifts as fast as it was moving.
    loopPlayer.gate = edge.on;
}

void PlaybackEngine::playBrushMidi(const BrushMidiEvent& event, const Instant& now) noexcept {
    switch (event.kind) {
    case BrushMidiEvent::Kind::press: {
        sequencer.restartFromMidi();
        // The softest press sets the brush down without a sound.
        const float level =
            keySetResponses[key_set::brushOn].levelAt(static_cast<float>(event.value - 1) / highestMidiValue);
        // Velocity 1 gives level 0 and 127 gives a strength of 126 / 127. A press is queued only
        // with a velocity above 0, so the base of the power cannot be negative.
        sampler.noteOn(key_set::brushOn, now.sampleOffset, event.value, level, now.pitchRatio);
        loopPlayer.gate = true;
        break;
    }
    case BrushMidiEvent::Kind::release:
        playStroke({.on = false}, now);
        break;
    case BrushMidiEvent::Kind::modulation:
        // This sample's modulation has already been taken, so the new value is heard from the next
        // sample on.
        modValue = static_cast<float>(event.value) / highestMidiValue;
        break;
    }
}

void PlaybackEngine::playKeySet(key_set::Index keySet, float strength, const Instant& now) noexcept {
    // The velocity is cut to a whole number, 0.5 giving 63, but the level is worked out from the
    // exact strength.
    sampler.noteOn(keySet, now.sampleOffset, static_cast<int>(strength * highestMidiValue),
                   keySetResponses[keySet].levelAt(strength), now.pitchRatio);
}

void PlaybackEngine::applyBalance(StereoBlock output) noexcept {
    for (std::size_t i = 0; i < output.size(); ++i) {
        // Read before the left channel is overwritten, since that channel is also the source. The
        // centre leaves both sides at full level; 0.75 halves the left and keeps the right at 1.
        const float mono = output.left[i], towardsRight = pan.nextValue();
        output.left[i] = mono * std::min(1.0f, 2 * (1 - towardsRight));
        output.right[i] = mono * std::min(1.0f, 2 * towardsRight);
    }
}

void PlaybackEngine::setViewSettings(juce::MemoryBlock settings) {
    const juce::ScopedLock lock(viewSettingsLock);
    viewSettings = std::move(settings);
}

juce::MemoryBlock PlaybackEngine::getViewSettings() const {
    // The copy that is returned is made before the lock is released.
    const juce::ScopedLock lock(viewSettingsLock);
    return viewSettings;
}

} // namespace vispel
