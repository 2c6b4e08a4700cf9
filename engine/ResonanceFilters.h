#pragma once

#include "engine/InstrumentTables.h"
#include "engine/dsp/BiquadFilter.h"
#include "engine/dsp/SmoothedGain.h"

#include <span>

namespace vispel {

/// The Harmonics control: two peaking filters that sit on the instrument's resonances and follow its pitch.
/// Belongs to the audio thread, or to any thread while no block is running.
class ResonanceFilters {
public:
    /// Also silences the filters.
    void prepare(double newSampleRateHz) noexcept;
    void setResonances(const Resonances& newResonances) noexcept;

    /// In place. `harmonics` goes from the full cut at 0 through flat at 0.5 to the full boost at 1.
    void process(std::span<float> block, float pitchRatio, SmoothedGain& harmonics) noexcept;

private:
    struct Tuning {
        float pitchRatio, harmonics;
        bool operator==(const Tuning&) const = default;
    };
    /// No block has this tuning, so the next sample designs the filters anew.
    static constexpr Tuning untuned{0, -1};

    void tune(Tuning wanted) noexcept;

    double sampleRateHz = 44100;
    Resonances resonances = InstrumentResonanceTable.front();
    Tuning tuning = untuned;
    std::array<BiquadFilter, 2> filters;
};

} // namespace vispel
