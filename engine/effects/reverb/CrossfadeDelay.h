#pragma once

#include "engine/effects/StereoBlock.h"
#include "engine/effects/reverb/ReverbDelayLine.h"

namespace vispel {

/// The stereo pre-delay. It changes its time by fading from one tap to another, since moving a tap would bend the
/// pitch.
class CrossfadeDelay {
public:
    /// Allocates. Delays are in samples.
    void prepare(float longestDelay, float delay);
    void reset() noexcept;

    [[nodiscard]] bool isFading() const noexcept { return fadeRemaining > 0; }
    void fadeTo(float delay) noexcept;

    void process(StereoBlock run) noexcept;

private:
    static constexpr int fadeLength = 4096;

    void process(ReverbDelayLine<float>& line, std::span<float> run) const noexcept;

    ReverbDelayLine<float> left, right;
    FractionalDelay activeTap, fadingTap;
    int fadeRemaining = 0;
};

} // namespace vispel
