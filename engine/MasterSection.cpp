/*
 * Sends a block through the room, the reverb and the tone stage in that order, mixing each return
 * into the block before the next stage reads it, so the reverb also hears the room. The setters
 * store a choice in atomics and raise flags; `serveRequests` lowers the flags and does the work on
 * the stages themselves. Both effects borrow one pair of send buffers in turn, which keeps the dry
 * signal intact in the block. Within a block the order is `serveRequests`, `setParameters` if
 * needed, then `process`.
 */
#include "engine/MasterSection.h"

#include "engine/dsp/Request.h"

#include <algorithm>

namespace vispel {
namespace {

// What each stage returns with its level fully up. The normalised room responses are quiet, and the reverb is loud.
constexpr float roomReturnGain = 3, reverbReturnGain = 0.5f;

// The reverb's settings until a character and the Reverb Decay parameter have replaced them.
constexpr float initialPreDelayMs = 0.01f, initialDecaySeconds = 1.3f, initialDampingHz = 0.8f, initialSpread = 0.7f,
                initialModRateHz = 0.2f, firstDecayTargetSeconds = 2;

int indexOrFirst(int index, int count) noexcept {
    return juce::isPositiveAndBelow(index, count) ? index : 0;
}

ToneStage::Gains toneGains(const ParameterValues& values) noexcept {
    using namespace parameter;
    return {values[mainVolume], toBandGain(values[bassGain]), toBandGain(values[midsGain]),
            toBandGain(values[trebleGain])};
}

void addReturn(StereoBlock mix, StereoBlock wet, SmoothedGain& level, float returnGain) noexcept {
    std::size_t i = 0;
    const auto addSample = [&](float gain) {
        mix.left[i] += gain * wet.left[i];
        mix.right[i] += gain * wet.right[i];
    };
    // Both loops share `i`: if a glide ends after 100 of 512 samples, the second loop mixes the
    // other 412 with one fixed gain.
    for (; i < mix.size() && level.isRamping(); ++i)
        addSample(level.nextValue() * returnGain);
    for (const float gain = level.getTarget() * returnGain; i < mix.size(); ++i)
        addSample(gain);
}

} // namespace

MasterSection::MasterSection(std::size_t maxBlockSize)
    : reverb(initialPreDelayMs, initialDecaySeconds, initialDampingHz, initialSpread, initialModRateHz),
      sendLeft(maxBlockSize),
      sendRight(maxBlockSize) {
    applyReverbCharacter();
    reverb.setDecayTarget(firstDecayTargetSeconds);
}

void MasterSection::prepare(double sampleRateHz, int usualBlockSize, const ParameterValues& values) {
    // Raised before `serveRequests`, which then sets the levels within this same call, so playback
    // does not open with a glide from old values.
    syncGainsToParameters();
    serveRequests(values);
    toneStage.prepare(sampleRateHz);
    rooms.prepare(sampleRateHz, std::clamp(usualBlockSize, 1, static_cast<int>(sendLeft.size())));
    if (const auto rateHz = static_cast<float>(sampleRateHz); rateHz != reverb.getSampleRate())
        reverb.prepare(rateHz);
}

void MasterSection::setParameters(const ParameterValues& values, int glideSamples) noexcept {
    toneStage.setTarget(toneGains(values), glideSamples);
    roomLevel.setTarget(values[parameter::roomLevel], glideSamples);
    reverbLevel.setTarget(values[parameter::reverbLevel], glideSamples);
    reverb.setDecayTarget(parameter::toDecaySeconds(values[parameter::reverbDecay]));
}

void MasterSection::serveRequests(const ParameterValues& values) noexcept {
    if (takeRequest(roomResetRequest))
        rooms.reset();
    if (takeRequest(characterRequest))
        applyReverbCharacter();
    if (takeRequest(reverbResetRequest))
        reverb.reset();
    // Since this runs before `setParameters`, a target equal to the level just jumped to starts no
    // new glide.
    if (takeRequest(gainJumpRequest)) {
        toneStage.jumpTo(toneGains(values));
        roomLevel.jumpTo(values[parameter::roomLevel]);
        reverbLevel.jumpTo(values[parameter::reverbLevel]);
    }
}

void MasterSection::applyReverbCharacter() noexcept {
    reverb.applyCharacter(ReverbCharacter::load(reverbCharacter));
}

void MasterSection::process(StereoBlock block, bool leftOnly) noexcept {
    if (!roomOff) {
        const auto wet = send(block, leftOnly);
        rooms.process(roomIndex, wet);
        addReturn(block, wet, roomLevel, roomReturnGain);
    }
    if (!reverbOff) {
        // Filled afresh, because the room has overwritten the buffers and its return is now part
        // of the block.
        const auto wet = send(block, leftOnly);
        reverb.process(wet);
        addReturn(block, wet, reverbLevel, reverbReturnGain);
    }
    toneStage.process(block);
}

StereoBlock MasterSection::send(StereoBlock block, bool leftOnly) noexcept {
    // The copies are unchecked, so a block longer than the constructor's `maxBlockSize` would
    // write past the buffers. A shorter one is cut out below, to keep old samples beyond its end
    // from being processed.
    std::ranges::copy(block.left, sendLeft.begin());
    std::ranges::copy(leftOnly ? block.left : block.right, sendRight.begin());
    return StereoBlock{sendLeft, sendRight}.subBlock(0, block.size());
}

void MasterSection::setRoomIndex(int index) noexcept {
    index = indexOrFirst(index, RoomStage::roomCount);
    // The rooms notice a change by themselves, but not one that is undone before the next block.
    if (roomIndex.exchange(index) != index)
        roomResetRequest = true;
}

void MasterSection::loadReverbCharacter(int index) noexcept {
    // Stored before the flag goes up, so that whoever takes the request finds the new index. Two
    // quick choices may merge into one request, which loads the later.
    reverbCharacter = indexOrFirst(index, ReverbCharacter::count);
    characterRequest = true;
}

void MasterSection::setRoomOff(bool off) noexcept {
    if (off)
        roomResetRequest = true;
    roomOff = off;
}

void MasterSection::setReverbOff(bool off) noexcept {
    reverbResetRequest = true;
    reverbOff = off;
}

} // namespace vispel
