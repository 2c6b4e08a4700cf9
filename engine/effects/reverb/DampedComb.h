#pragma once

#include "engine/dsp/Float4.h"
#include "engine/effects/reverb/ReverbDelayLine.h"
#include "engine/effects/reverb/SineLfo.h"

#include <array>

namespace vispel {

/// Four feedback loops of different lengths, one in each lane, that lose a little treble on every round.
class DampedComb {
public:
    /// The coefficient of the one-pole low-pass that has its corner at `cutoffHz`.
    [[nodiscard]] static Float4 dampingCoefficient(float cutoffHz, float sampleRateHz) noexcept;

    /// Allocates. Delays are in samples; `extraDelay` is how far behind the loops a further tap may read.
    void prepare(float sampleRateHz, float longestDelay, std::size_t extraDelay = 0);
    void reset() noexcept;

    /// Call `setDecay` and `reset` afterwards.
    void setDelay(Float4 samples) noexcept;
    /// The time in which the loops lose 60 dB.
    void setDecay(float seconds) noexcept;
    void setDamping(Float4 newCoefficient) noexcept { coefficient = newCoefficient; }

    /// Adds the four loops' next `sum.size()` outputs to its lanes. Every loop is longer than a run, so they hang only
    /// on what the loops hold already; `feed` takes in the input that goes with them.
    void sound(std::span<Float4> sum) noexcept;
    /// Takes in as many samples as the last `sound` gave.
    void feed(std::span<const float> input) noexcept;

    /// The loops' state apart from their lines, which `sound` moves and `feed` does not.
    struct Mark {
        Float4 behind, state;
    };
    [[nodiscard]] Mark mark() const noexcept { return {behind, state}; }
    /// Back to where `mark` was taken, before a `sound` of which nothing has been fed yet.
    void rewindTo(const Mark& earlier) noexcept {
        behind = earlier.behind;
        state = earlier.state;
    }

protected:
    /// Where each lane reads.
    using Taps = std::array<const Float4*, Float4::laneCount>;

    /// Runs the loops for `count` samples, and keeps their outputs for `feedBack`.
    void circulate(std::size_t count) noexcept;
    /// Writes `goesBack(output, input, feedback)` into the loops for as many samples as `circulate` ran.
    template <typename GoesBack>
    void feedBack(std::span<const float> input, GoesBack goesBack) noexcept;

    [[nodiscard]] Taps tapsAt(std::size_t extraDelay) const noexcept;

    [[nodiscard]] static Float4 read(const Taps& taps, std::size_t i) noexcept {
        return Float4::fromLanes(taps[0][i], taps[1][i], taps[2][i], taps[3][i]);
    }

private:
    ReverbDelayLine<Float4> line;
    float rate = 0;
    Float4 delay, fraction, coefficient, feedback;
    Float4 behind, state;                         // The last frame read, and the last output.
    std::array<Float4, longestReverbRun> outputs; // Of the last run, until they are fed back.
};

/// A comb that is heard through a slowly wandering tap, which keeps the tail from ringing like metal.
class ModulatedComb : private DampedComb {
public:
    /// Allocates. Delays and depths are in samples.
    void prepare(float sampleRateHz, float longestDelay, float greatestDepth);

    using DampedComb::reset;
    using DampedComb::setDamping;
    using DampedComb::setDecay;
    using DampedComb::setDelay;

    struct Mark {
        DampedComb::Mark loop;
        SineLfo lfo;
    };
    [[nodiscard]] Mark mark() const noexcept { return {DampedComb::mark(), lfo}; }
    void rewindTo(const Mark& earlier) noexcept {
        DampedComb::rewindTo(earlier.loop);
        lfo = earlier.lfo;
    }

    void setModRate(Float4 rateHz, float sampleRateHz) noexcept { lfo.setRate(rateHz, sampleRateHz); }
    void setDepth(Float4 samples) noexcept { depth = samples; }

    /// As a fixed comb does, but what is heard are the wandering taps.
    void sound(std::span<Float4> sum) noexcept;
    void feed(std::span<const float> input) noexcept;

private:
    void addWanderingTaps(std::span<Float4> sum) noexcept;

    SineLfo lfo;
    Float4 depth;
    std::size_t tapReach = 0;
    std::array<Float4, longestReverbRun> tapOffsets;
};

} // namespace vispel
