/*
 * Turns notes into blocks of mono sound. Setup keeps each recording in a deque and has the
 * velocities of the key sets point to it; `noteOn` picks a recording by key set and velocity,
 * gives it to a voice and chokes the groups that the key set names. `render` sums the sounding
 * voices into a buffer it reuses. The two share the mask `soundingVoices`: `noteOn` sets a voice's
 * bit, and `render` clears it once the voice has ended. Voices and key sets hold plain pointers to
 * the recordings, so the voices are stopped before recordings are dropped or traded.
 */
#include "engine/sampler/QSSampler.h"

#include "engine/dsp/Peak.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace vispel {

namespace {

/// Hours at any rate, and still an int.
constexpr float longestChokeRampSamples = 1e9f;

} // namespace

void QSSampler::prepare(float sampleRateHz) {
    sampleRate = sampleRateHz;
    for (auto& peak : keySetPeaks)
        peak = 0;
    // Voices took their increment from the old rate when they started, so none may play on.
    stopAllVoices();
}

void QSSampler::stopAllVoices() noexcept {
    for (auto& voice : voices)
        voice.stop();
    soundingVoices = 0;
}

void QSSampler::clear() {
    stopAllVoices();
    std::fill(keySets.begin(), keySets.end(), KeySet{});
    samples.clear();
}

// Swapped deques leave their elements where they are, so the pointers in the key sets stay good as
// both move together. The voices do not move, and would go on reading recordings that now belong
// to the other sampler.
void QSSampler::swapInstrumentWith(QSSampler& other) noexcept {
    stopAllVoices();
    other.stopAllVoices();
    keySets.swap(other.keySets);
    samples.swap(other.samples);
    descriptors.swap(other.descriptors);
}

const SampleData& QSSampler::addWavSample(Bytes bytes) {
    const auto sample = SampleData::fromWav(bytes);
    // A WAV of more than two channels still gets an entry, but an empty one, so the caller can
    // register it like any other.
    return samples.emplace_back(sample.channels <= SampleData::maxChannels ? sample : SampleData{});
}

const SampleData& QSSampler::addPackedSample(Bytes bytes) {
    return samples.emplace_back(SampleData::fromPacked(bytes));
}

QSSampler::KeySet* QSSampler::findKeySet(int keySet) noexcept {
    return juce::isPositiveAndBelow(keySet, keySetCount) ? &keySets[static_cast<std::size_t>(keySet)] : nullptr;
}

void QSSampler::registerSample(const SampleData& sample, int keySet, int lowest, int highest) {
    auto* const set = findKeySet(keySet);
    if (set == nullptr)
        return;
    // The first registration makes room for all 128 velocities; later ones change nothing here.
    // `noteOn` turns down a key set whose list is still empty.
    set->byVelocity.resize(highestVelocity + 1);
    // A range of -5..200 is cut to 0..127, and one whose `lowest` is above its `highest` adds
    // nothing.
    for (int velocity = std::max(lowest, 0); velocity <= std::min(highest, highestVelocity); ++velocity) {
        auto& variants = set->byVelocity[static_cast<std::size_t>(velocity)];
        if (static_cast<std::size_t>(variants.sampleCount) < maxVariants)
            variants.samples[static_cast<std::size_t>(variants.sampleCount++)] = &sample;
    }
}

void QSSampler::setPlayMode(int keySet, PlayMode mode) {
    if (auto* const set = findKeySet(keySet))
        set->playMode = mode;
}

void QSSampler::setKeySetGroupAndChokes(int keySet, int group, std::span<const ChokeEntry> chokes) {
    if (auto* const set = findKeySet(keySet))
        set->group = group;
    setChokeData(keySet, chokes);
}

void QSSampler::setChokeData(int keySet, std::span<const ChokeEntry> chokes) {
    if (chokes.size() > maxChokes) {
        std::fputs("QSSampler::setChokeData -> MORE CHOKES THAN MAX! SKIPPING\n", stdout);
        chokes = {};
    }
    if (auto* const set = findKeySet(keySet))
        set->chokes.assign(chokes.begin(), chokes.end());
}

void QSSampler::setDescriptor(const KeySetDescriptor& descriptor) {
    if (juce::isPositiveAndBelow(descriptor.keySet, keySetCount))
        descriptors[static_cast<std::size_t>(descriptor.keySet)] = descriptor;
}

void QSSampler::noteOn(int keySet, int sampleOffset, int velocity, float gain, float pitch) noexcept {
    auto* const set = findKeySet(keySet);
    if (set == nullptr || !juce::isPositiveAndBelow(velocity, set->byVelocity.size()))
        return;

    const int offset = std::max(sampleOffset, 0);
    // A second hit on the same key set at the same offset is dropped before a variant is chosen,
    // so it does not move the rotation on.
    const bool isDuplicate = std::any_of(voices.begin(), voices.end(), [&](const SamplerVoice& voice) {
        return voice.isPendingAt(offset) && voice.getKeySet() == keySet;
    });
    auto& variants = set->byVelocity[static_cast<std::size_t>(velocity)];
    if (isDuplicate || variants.sampleCount == 0)
        return;

    auto& voice = chooseVoice();
    soundingVoices |= std::uint32_t{1} << static_cast<int>(&voice - voices.data());
    voice.serial = startCounter++;
    const SampleData& sample = chooseVariant(variants, set->playMode, set->lastPlayed);
    set->lastPlayed = &sample;
    // In recorded frames for each output sample: pitch 1 at 48000 Hz gives 44100 / 48000 =
    // 0.91875.
    voice.start(sample, keySet, offset, gain, pitch * recordingRateHz / sampleRate);
    for (const auto& choke : set->chokes)
        applyChoke(choke, offset, velocity);
}

const SampleData& QSSampler::chooseVariant(Variants& variants, PlayMode mode, const SampleData* lastPlayed) noexcept {
    const auto sampleAt = [&](int index) { return variants.samples[static_cast<std::size_t>(index)]; };
    // Without `random`, the search starts from the last index, so the next step moves it on: with
    // three variants, 2 becomes 0. A random draw that hits the last index moves on in the same
    // way. The count must not be 0, which `noteOn` has made sure of.
    int index = mode == PlayMode::random ? random.nextInt(variants.sampleCount) : variants.lastIndex;
    if (index == variants.lastIndex)
        index = (index + 1) % variants.sampleCount;
    // The recording heard last, perhaps from another velocity, is passed over for the next one in the list. A list
    // that holds nothing else plays it again.
    for (int tries = 1; tries < variants.sampleCount && sampleAt(index) == lastPlayed; ++tries)
        index = (index + 1) % variants.sampleCount;
    variants.lastIndex = index;
    return *sampleAt(index);
}

SamplerVoice& QSSampler::chooseVoice() noexcept {
    for (auto& voice : voices)
        if (!voice.isActive())
            return voice;
    // The lowest serial is the oldest start. `start` replaces that voice's note outright, and its
    // bit in the mask is already set.
    return *std::min_element(voices.begin(), voices.end(),
                             [](const SamplerVoice& a, const SamplerVoice& b) { return a.serial < b.serial; });
}

void QSSampler::applyChoke(const ChokeEntry& choke, int sampleOffset, int velocity) noexcept {
    // Softer hits choke less: with `choke.velocity` 0.5 and an amount of 0.8, velocity 127 takes
    // 0.8 and velocity 0 takes 0.4.
    const float softness = 1 - static_cast<float>(velocity) / highestVelocity;
    const float amount = (1 - softness * choke.velocity) * choke.amount;
    // Clamped while still a float, because converting one too large for an int is undefined.
    const auto rampSamples = static_cast<int>(std::clamp(choke.time * sampleRate, 0.0f, longestChokeRampSamples));
    // An active voice's key set has passed `findKeySet` in `noteOn`, so the result is not null
    // here.
    for (auto& voice : voices)
        if (voice.isActive() && findKeySet(voice.getKeySet())->group == choke.group)
            voice.choke(amount, rampSamples, sampleOffset);
}

std::span<const float> QSSampler::render(int sampleCount) noexcept {
    const auto mix = std::span(mainOutput).first(static_cast<std::size_t>(std::clamp(sampleCount, 0, maxBlockSize)));
    std::fill(mix.begin(), mix.end(), 0.0f);

    // In the order of the voices, as the mix has always been summed.
    for (std::uint32_t pending = soundingVoices; pending != 0; pending &= pending - 1) {
        // Takes the set bits from the lowest: 0b1010 gives voice 1, then voice 3. `pending` is a
        // copy, so clearing a bit of the mask below does not disturb the walk.
        const int index = std::countr_zero(pending);
        auto& voice = voices[static_cast<std::size_t>(index)];
        auto& peak = keySetPeaks[static_cast<std::size_t>(voice.getKeySet()) % peakCount];
        raisePeak(peak, voice.render(mix));
        if (!voice.isActive())
            soundingVoices &= ~(std::uint32_t{1} << index);
    }
    return mix;
}

std::size_t QSSampler::countActiveVoices() const noexcept {
    return static_cast<std::size_t>(std::ranges::count_if(voices, &SamplerVoice::isActive));
}

} // namespace vispel
