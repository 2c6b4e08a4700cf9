/*
 * Filters stereo blocks through one biquad band whose frequency, Q and gain glide to their
 * targets. setSettings aims the ramps, and process steps them and redesigns the filter sample by
 * sample while a relevant ramp moves or isStale is set. The rest of the block then runs on fixed
 * coefficients. Since design advances the ramps as well as reading them, each extra call shortens
 * a glide.
 */
#include "engine/effects/reverb/EqualizerBand.h"

#include "engine/dsp/Decibels.h"

namespace vispel {

void EqualizerBand::prepare(float sampleRateHz) noexcept {
    rate = sampleRateHz;
    reset();
}

void EqualizerBand::reset() noexcept {
    filter.reset();
    for (SmoothedGain* ramp : {&frequency, &q, &gain, &bypassGain})
        ramp->jumpTo(ramp->getTarget());
    // The ramps have jumped and the rate may be new, so one redesign is due even though nothing
    // glides.
    isStale = true;
}

void EqualizerBand::setSettings(const Settings& settings) noexcept {
    if (settings.type != type) {
        type = settings.type;
        filter.setCoefficients(design());
    }
    // This comes before the new gain target is set, so a bypass fades from the gain in force until
    // now: from a target of 2, bypassGain starts at 2 and glides to 1.
    if (settings.bypass != bypass)
        setBypass(settings.bypass);
    frequency.setTarget(settings.frequencyHz);
    q.setTarget(settings.q);
    gain.setTarget(dbToLevel(Float4{settings.gainDb}).first());
}

void EqualizerBand::setBypass(bool shouldBypass) noexcept {
    // A bypassed band is a peak whose gain fades to 1, which is flat.
    bypass = shouldBypass;
    bypassGain.jumpTo(bypass ? gain.getTarget() : 1);
    bypassGain.setTarget(1);
    isStale = true;
}

bool EqualizerBand::isGliding() const noexcept {
    // These designs step the frequency alone. Waiting for q or gain here would never end, as
    // nothing moves them on.
    if (!bypass && (type == Type::highPass || type == Type::lowPass))
        return frequency.isRamping();
    return frequency.isRamping() || q.isRamping() || (bypass ? bypassGain : gain).isRamping();
}

BiquadCoefficients4 EqualizerBand::design() noexcept {
    const float hz = frequency.nextValue();
    if (bypass)
        return designPeak(rate, hz, q.nextValue(), bypassGain.nextValue());

    switch (type) {
    case Type::highPass:
        return designHighPass(rate, hz);
    case Type::lowShelf:
        return designLowShelf(rate, hz, q.nextValue(), gain.nextValue());
    case Type::peak:
        return designPeak(rate, hz, q.nextValue(), gain.nextValue());
    case Type::highShelf:
        return designHighShelf(rate, hz, q.nextValue(), gain.nextValue());
    case Type::lowPass:
        break;
    }
    return designLowPass(rate, hz);
}

void EqualizerBand::process(StereoBlock block) noexcept {
    const auto filterSample = [block](BiquadFilter4& biquad, std::size_t i) {
        const Float4 y = biquad.process({block.left[i], block.right[i], 0, 0});
        block.left[i] = y.first();
        block.right[i] = Float4::broadcast<1>(y).first();
    };

    std::size_t i = 0;
    for (; i < block.size() && (isStale || isGliding()); ++i) {
        isStale = false;
        filter.setCoefficients(design());
        filterSample(filter, i);
    }

    BiquadFilter4 steady = filter; // A local copy stays in registers.
    for (; i < block.size(); ++i)
        filterSample(steady, i);
    // Hands the filter's memory back, so that the next block carries on without a break.
    filter = steady;
}

} // namespace vispel
