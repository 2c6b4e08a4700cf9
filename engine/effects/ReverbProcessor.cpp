#include "engine/effects/ReverbProcessor.h"

#include "engine/dsp/Decibels.h"

#include <algorithm>
#include <utility>

namespace vispel {
namespace {

// Room for the longest pre-delay a character can ask for (300 ms), the last early tap (79.7 ms) and the longer of the
// two diffusers (12.6 ms).
constexpr float longestPreDelaySeconds = 0.31f, longestEarlySeconds = 0.08f, longestDiffuserSeconds = 0.02f;

// The all-pass after the loops gives each of their echoes a trail of echoes 9.38 ms apart, each 0.6 times the one
// before with its sign turned, so that the trail dies away by 60 dB in 0.13 s. Shorter than any loop, it fills the gaps
// between their echoes: the tail of a hit thickens into a smooth wash by about 100 ms, where without it the echoes
// still stand apart at 100 ms and only merge by about 200 ms. Being an all-pass, it leaves the tone alone.
constexpr float outputDiffuserSeconds = 0.00938f, outputDiffuserCoefficient = -0.6f;

// Half the power. The early reflections lose 3 dB to it in the early/late mix, where they would otherwise stand up to
// 10 dB above the tail. In the width stage it keeps the tail as loud when the spread narrows it (within 0.25 dB), since
// its two sides have little in common and add in power; the early reflections, nearly alike on both sides, gain 3 dB
// there instead.
// The output gain lifts the whole return, early and late alike, by 0.8 dB. With it the six characters give back a
// steady noise at -8.4 to +1.2 dB of its own level, and every preset's balance of dry sound and reverb rests on it.
constexpr float halfPower = 0.707f, outputGain = 1.1f;

// A block of up to this many samples is heard from a run sounded ahead. Longer ones cost little more a sample than a
// whole run, and the slowest of them would only grow by sounding a whole run at once.
constexpr std::size_t longestBlockHeardAhead = 31;

// The reverb runs at this rate or above, and a run of samples lasts the longest at this one.
constexpr float lowestRateHz = 44100;

/// The shortest time after which an early tap repeats its input, or a loop its own sound.
consteval float shortestEchoSeconds() {
    float shortest = modulatedCombSeconds.front();
    for (const ReverbType& type : ReverbTypeTable)
        for (const EarlyTap& tap : type.earlyTaps)
            shortest = std::min(shortest, tap.seconds);
    for (const CombLanes& row : combSeconds)
        for (const float seconds : row)
            shortest = std::min(shortest, seconds);
    for (const float seconds : modulatedCombSeconds)
        shortest = std::min(shortest, seconds);
    return shortest;
}

// A run is sounded before its input is taken in, which only holds while every echo comes a whole run later or more.
static_assert(shortestEchoSeconds() * lowestRateHz >= static_cast<float>(longestReverbRun),
              "An early tap or a loop is shorter than a run of the reverb");

} // namespace

ReverbProcessor::ReverbProcessor(float initialPreDelayMs, float initialDecaySeconds, float initialDampingHz,
                                 float initialSpread, float initialModRateHz) noexcept
    : preDelayMs(initialPreDelayMs),
      decaySeconds(initialDecaySeconds),
      dampingHz(initialDampingHz),
      spread(initialSpread),
      modRateHz(initialModRateHz) {}

void ReverbProcessor::prepare(float sampleRateHz) {
    catchUp();
    sampleRate = sampleRateHz;
    preDelay.prepare(longestPreDelaySeconds * sampleRate, preDelayMs.getTarget() / 1000 * sampleRate);
    preEq.prepare(sampleRate);
    postEq.prepare(sampleRate);
    for (Side* side : {&left, &right}) {
        side->early.prepare(longestEarlySeconds * sampleRate);
        side->inputDiffuser.prepare(longestDiffuserSeconds * sampleRate);
        side->outputDiffuser.prepare(longestDiffuserSeconds * sampleRate);
        side->outputDiffuser.configure(outputDiffuserSeconds * sampleRate, outputDiffuserCoefficient);
        side->combs.prepare(sampleRate);
    }
    setModRate(modRateHz.nextValue());
    applyType();
    refreshAll();
}

void ReverbProcessor::reset() noexcept {
    catchUp();
    preDelay.reset();
    preEq.reset();
    postEq.reset();
    for (Side* side : {&left, &right}) {
        side->early.reset();
        side->inputDiffuser.reset();
        side->outputDiffuser.reset();
        side->combs.reset();
    }
}

void ReverbProcessor::applyCharacter(const ReverbCharacter& character) noexcept {
    preDelayMs.setTarget(character.preDelayMs);
    preEqSettings = character.preEq;
    postEqSettings = character.postEq;
    eqSettingsArrived = true;
    diffusion.setTarget(character.diffusion);
    spread.setTarget(character.spread);
    dampingHz.setTarget(character.dampingHz);
    modRateHz.setTarget(character.modRateHz);
    modDepth.setTarget(character.modDepth);
    earlyLateMix.setTarget(character.earlyLateMix);
    reverbType = character.reverbType;
}

void ReverbProcessor::applyType() noexcept {
    appliedType = reverbType;
    const ReverbType& type = ReverbTypeTable[appliedType];
    for (Side* side : {&left, &right}) {
        side->early.setTapCount(type.earlyTaps.size());
        for (std::size_t tap = 0; tap < type.earlyTaps.size(); ++tap) {
            side->early.setTapDelay(tap, type.earlyTaps[tap].seconds * sampleRate);
            side->early.setTapGain(tap, type.earlyTaps[tap].gain);
        }
        side->inputDiffuser.configure(type.diffuserSeconds * sampleRate, type.diffuserCoefficient);
        side->combs.applyType(type);
    }
    updateEarlyGains(spread.getCurrent());
    setDecay(decaySeconds.getCurrent());
    reset();
}

/// Both sides have the same early taps, so a sound from the middle would be reflected alike on both. The spread makes
/// the left side's reflections by turns softer and louder than the right side's, which sets the two apart: at full
/// spread those of a centred sound correlate 0.95 between the sides instead of 1. Moving one side is enough for that,
/// and the right keeps the gains of the table. The left comes out the louder, though, by 0.7 to 0.9 dB at full spread,
/// and through the input diffuser its tail too: a centred sound's reverb leans 0.4 to 0.7 dB to the left in the stored
/// characters. The (1 - spread) dB lifts the left a little more as the sound narrows, which makes the early reflections
/// 0.5 dB louder where the width stage folds the two sides into one.
void ReverbProcessor::updateEarlyGains(float spreadNow) noexcept {
    const ReverbType& type = ReverbTypeTable[appliedType];
    for (std::size_t tap = 0; tap < type.earlyTaps.size(); ++tap) {
        const float differenceDb = type.spreadDb + type.spreadDbPerTap * static_cast<float>(tap);
        const float gainDb = (tap % 2 == 0 ? -differenceDb : differenceDb) * spreadNow + (1 - spreadNow);
        left.early.setTapGain(tap, type.earlyTaps[tap].gain * dbToLevel(gainDb));
    }
}

void ReverbProcessor::refreshAll() noexcept {
    fadeToPreDelayTarget();
    setDecay(decaySeconds.nextValue());
    setDamping(dampingHz.nextValue());
    setModRate(modRateHz.nextValue());
    setModDepth(modDepth.nextValue());
}

void ReverbProcessor::fadeToPreDelayTarget() noexcept {
    preDelayMs.jumpTo(preDelayMs.getTarget());
    preDelay.fadeTo(preDelayMs.getTarget() / 1000 * sampleRate);
}

void ReverbProcessor::setDecay(float seconds) noexcept {
    left.combs.setDecay(seconds);
    right.combs.setDecay(seconds);
}

void ReverbProcessor::setDamping(float cutoffHz) noexcept {
    left.combs.setDamping(cutoffHz);
    right.combs.setDamping(cutoffHz);
}

void ReverbProcessor::setModRate(float rateHz) noexcept {
    left.combs.setModRate(rateHz);
    right.combs.setModRate(rateHz);
}

void ReverbProcessor::setModDepth(float depth) noexcept {
    left.combs.setModDepth(depth);
    right.combs.setModDepth(depth);
}

void ReverbProcessor::process(StereoBlock block) noexcept {
    if (!bringsNewSettings()) {
        if (block.size() <= longestBlockHeardAhead)
            return processAhead(block);
        // A longer block first hears out the run sounded ahead, which it would otherwise sound again.
        const std::size_t rest = std::min(block.size(), ahead.length - ahead.handedOn);
        processAhead(block.subBlock(0, rest));
        if (rest == block.size())
            return;
        block = block.subBlock(rest, block.size() - rest);
    }
    catchUp();

    if (reverbType != appliedType)
        applyType();
    if (preDelayMs.isRamping() && !preDelay.isFading())
        fadeToPreDelayTarget();
    // Only a new character moves the bands; handing them the same settings again would change nothing.
    if (std::exchange(eqSettingsArrived, false)) {
        preEq.setSettings(preEqSettings);
        postEq.setSettings(postEqSettings);
    }

    // The settings hold still for a whole run, so while one of them glides a run is a single sample.
    for (std::size_t start = 0; start < block.size();) {
        const std::size_t count = isGliding() ? 1 : std::min(longestReverbRun, block.size() - start);
        processRun(block.subBlock(start, count));
        start += count;
    }
}

bool ReverbProcessor::isGliding() const noexcept {
    return decaySeconds.isRamping() || dampingHz.isRamping() || spread.isRamping() || modRateHz.isRamping() ||
           modDepth.isRamping() || diffusion.isRamping() || earlyLateMix.isRamping();
}

bool ReverbProcessor::bringsNewSettings() const noexcept {
    // A pre-delay that waits for the running fade to end would have to know how far the fade has come by each block.
    return reverbType != appliedType || preDelayMs.isRamping() || eqSettingsArrived || isGliding();
}

void ReverbProcessor::advanceNetworkSettings() noexcept {
    if (decaySeconds.isRamping())
        setDecay(decaySeconds.nextValue());
    if (dampingHz.isRamping())
        setDamping(dampingHz.nextValue());
    if (modRateHz.isRamping())
        setModRate(modRateHz.nextValue());
    if (modDepth.isRamping())
        setModDepth(modDepth.nextValue());
}

ReverbProcessor::RunSettings ReverbProcessor::nextRunSettings() noexcept {
    const bool spreadMoves = spread.isRamping();
    const RunSettings settings{spread.nextValue(), diffusion.nextValue(), earlyLateMix.nextValue()};
    if (spreadMoves)
        updateEarlyGains(settings.spread);
    return settings;
}

void ReverbProcessor::processRun(StereoBlock run) noexcept {
    advanceNetworkSettings();
    const RunSettings settings = nextRunSettings();
    // The network sounds the run before it takes in its input, so the sound waits in the buffers of a run sounded
    // ahead, which are free whenever a run is processed as a whole.
    const StereoBlock output{std::span{ahead.left}.first(run.size()), std::span{ahead.right}.first(run.size())};
    sound(output, settings);
    listen(run, settings);
    std::copy_n(output.left.begin(), run.size(), run.left.begin());
    std::copy_n(output.right.begin(), run.size(), run.right.begin());
}

void ReverbProcessor::processAhead(StereoBlock block) noexcept {
    for (std::size_t start = 0; start < block.size();) {
        if (ahead.length == 0)
            soundAhead();
        const std::size_t count = std::min(block.size() - start, ahead.length - ahead.handedOn);
        // The input is kept and the sound handed on in one pass, since four calls to copy a sample or two would cost
        // more than the rest of such a block.
        for (std::size_t i = start, at = ahead.handedOn; i < start + count; ++i, ++at) {
            ahead.inputLeft[at] = std::exchange(block.left[i], ahead.left[at]);
            ahead.inputRight[at] = std::exchange(block.right[i], ahead.right[at]);
        }
        start += count;
        if ((ahead.handedOn += count) == ahead.length) {
            listen({std::span{ahead.inputLeft}.first(ahead.length), std::span{ahead.inputRight}.first(ahead.length)},
                   ahead.settings);
            ahead.length = ahead.handedOn = 0;
        }
    }
}

void ReverbProcessor::soundAhead() noexcept {
    ahead.mark = mark();
    ahead.settings = nextRunSettings(); // Which nothing glides to, so they are the targets, and stay so.
    ahead.length = longestReverbRun;
    sound({ahead.left, ahead.right}, ahead.settings);
}

void ReverbProcessor::catchUp() noexcept {
    if (ahead.length == 0)
        return;
    // Sounding the part that was handed on once more puts the network where it would stand had it sounded no more.
    rewindTo(ahead.mark);
    const std::size_t count = std::exchange(ahead.handedOn, 0);
    ahead.length = 0;
    if (count == 0)
        return;
    sound({std::span{ahead.left}.first(count), std::span{ahead.right}.first(count)}, ahead.settings);
    listen({std::span{ahead.inputLeft}.first(count), std::span{ahead.inputRight}.first(count)}, ahead.settings);
}

void ReverbProcessor::sound(StereoBlock output, const RunSettings& settings) noexcept {
    soundSide(left, output.left);
    soundSide(right, output.right);
    postEq.process(output);
    mix(output, settings.lateShare, settings.spread);
}

/// The tail in `output`, and the early reflections in the side.
void ReverbProcessor::soundSide(Side& side, std::span<float> output) noexcept {
    const auto reflections = std::span{side.reflections}.first(output.size());
    side.early.echo(reflections);
    side.inputDiffuser.process(reflections, std::span{side.diffused}.first(output.size()));
    side.combs.sound(output);
    side.outputDiffuser.process(output, output);
}

void ReverbProcessor::listen(StereoBlock input, const RunSettings& settings) noexcept {
    preDelay.process(input);
    preEq.process(input);
    for (auto [side, run] : {std::pair{&left, input.left}, std::pair{&right, input.right}}) {
        side->early.write(run);
        for (std::size_t i = 0; i < run.size(); ++i)
            run[i] = run[i] * (1 - settings.diffusion) + side->diffused[i] * settings.diffusion;
        side->combs.feed(run);
    }
}

ReverbProcessor::Mark ReverbProcessor::mark() const noexcept {
    return {.postEq = postEq,
            .leftInputDiffuser = left.inputDiffuser.mark(),
            .leftOutputDiffuser = left.outputDiffuser.mark(),
            .rightInputDiffuser = right.inputDiffuser.mark(),
            .rightOutputDiffuser = right.outputDiffuser.mark(),
            .leftCombs = left.combs.mark(),
            .rightCombs = right.combs.mark()};
}

void ReverbProcessor::rewindTo(const Mark& earlier) noexcept {
    postEq = earlier.postEq;
    left.inputDiffuser.rewindTo(earlier.leftInputDiffuser);
    left.outputDiffuser.rewindTo(earlier.leftOutputDiffuser);
    right.inputDiffuser.rewindTo(earlier.rightInputDiffuser);
    right.outputDiffuser.rewindTo(earlier.rightOutputDiffuser);
    left.combs.rewindTo(earlier.leftCombs);
    right.combs.rewindTo(earlier.rightCombs);
}

void ReverbProcessor::mix(StereoBlock late, float lateShare, float width) const noexcept {
    const float earlyGain = halfPower * (1 - lateShare) * outputGain, lateGain = lateShare * outputGain;
    const float centreGain = halfPower * (1 - width);
    for (std::size_t i = 0; i < late.size(); ++i) {
        const float outLeft = left.reflections[i] * earlyGain + late.left[i] * lateGain;
        const float outRight = right.reflections[i] * earlyGain + late.right[i] * lateGain;
        const float centre = (outLeft + outRight) * centreGain;
        late.left[i] = outLeft * width + centre;
        late.right[i] = outRight * width + centre;
    }
}

} // namespace vispel
