/*
 * Runs a block in place through two peaking filters in series, redesigning both between samples
 * whenever the pitch ratio or the smoothed harmonics value differs from the last tuning. New
 * resonances or a new rate drop that tuning.
 */
#include "engine/ResonanceFilters.h"

#include "engine/dsp/Decibels.h"

namespace vispel {

void ResonanceFilters::prepare(double newSampleRateHz) noexcept {
    sampleRateHz = newSampleRateHz;
    tuning = untuned;
    for (auto& filter : filters)
        filter.reset();
}

void ResonanceFilters::setResonances(const Resonances& newResonances) noexcept {
    resonances = newResonances;
    tuning = untuned;
}

void ResonanceFilters::process(std::span<float> block, float pitchRatio, SmoothedGain& harmonics) noexcept {
    for (float& sample : block) {
        if (const Tuning wanted{pitchRatio, harmonics.nextValue()}; wanted != tuning)
            tune(wanted);
        sample = filters[1].process(filters[0].process(sample));
    }
}

void ResonanceFilters::tune(Tuning wanted) noexcept {
    tuning = wanted;
    // Harmonics 0.75 gives a depth of 0.5, so a 6 dB resonance is boosted by 3 dB.
    const float depth = (tuning.harmonics - 0.5f) * 2;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const auto [frequencyHz, q, gainDb] = resonances[i];
        filters[i].setCoefficients(
            designPeakScalar(sampleRateHz, tuning.pitchRatio * frequencyHz, q, dbToLevel(depth * gainDb)));
    }
}

} // namespace vispel
