#pragma once

#include "engine/effects/reverb/ReverbDelayLine.h"

namespace vispel {

/// An all-pass filter: it smears each echo into many and leaves the tone alone.
class Diffuser {
public:
    /// Allocates. Delays are in samples.
    void prepare(float longestDelay) { line.resize(FractionalDelay{longestDelay}.reach() + longestReverbRun, 1); }
    void reset() noexcept { line.reset(); }

    void configure(float newDelay, float newCoefficient) noexcept {
        delay = newDelay;
        coefficient = newCoefficient;
    }

    /// `output` is as long as `input`, and may be the same samples.
    void process(std::span<const float> input, std::span<float> output) noexcept {
        const FractionalDelay tap = delay;
        const float gain = coefficient;
        const float* older = line.past(tap.reach());
        float* written = line.next();
        for (std::size_t i = 0; i < input.size(); ++i) {
            const float delayed = tap.interpolate(older + i);
            const float fedBack = gain * delayed + input[i];
            written[i] = fedBack;
            output[i] = delayed - gain * fedBack;
        }
        line.advance(input.size());
    }

    /// Where it stands, to come back to with `rewindTo`; what it gave since is given again alike.
    [[nodiscard]] std::size_t mark() const noexcept { return line.position(); }
    void rewindTo(std::size_t position) noexcept { line.rewindTo(position); }

private:
    ReverbDelayLine<float> line;
    FractionalDelay delay;
    float coefficient = 0;
};

} // namespace vispel
