#pragma once

#include "engine/dsp/SmoothedGain.h"
#include "engine/effects/StereoBlock.h"

#include <array>

namespace vispel {

/// Bass, mids, treble and the main volume, for both channels. With the three bands at 1 it only delays by three
/// samples. Every call belongs to the audio thread, or to any thread while audio is stopped.
class ToneStage {
public:
    /// Levels, not decibels.
    struct Gains {
        float volume = 1, bass = 1, mids = 1, treble = 1;
    };

    /// Clears the filters and keeps the gains.
    void prepare(double sampleRateHz) noexcept;

    /// Glides to `gains` over the next `samples` samples, which may be spread over several calls of `process`.
    void setTarget(const Gains& gains, int samples) noexcept;
    void jumpTo(const Gains& gains) noexcept;

    /// In place, with denormals flushed by the caller. Any length.
    void process(StereoBlock block) noexcept;

private:
    /// The bands are the differences between the input and two four-pole low-passes, so they always add up to the
    /// input.
    struct Channel {
        std::array<double, 4> lowStates{}, highStates{};
        std::array<double, 3> delayLine{}; // Most recent first.
    };

    float filter(Channel& channel, double input, const Gains& gains) const noexcept;

    double lowCoefficient = 0, highCoefficient = 0;
    Channel left, right;
    SmoothedGain volume{1}, bass{1}, mids{1}, treble{1};
};

} // namespace vispel
