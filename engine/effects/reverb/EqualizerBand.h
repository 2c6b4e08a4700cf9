#pragma once

#include "engine/dsp/BiquadFilter.h"
#include "engine/dsp/SmoothedGain.h"
#include "engine/effects/StereoBlock.h"

namespace vispel {

/// One stereo filter band that glides to new settings.
class EqualizerBand {
public:
    enum class Type { highPass, lowShelf, peak, highShelf, lowPass };

    struct Settings {
        Type type = Type::lowPass;
        float frequencyHz = 1000, q = 0.1f, gainDb = 1;
        bool bypass = false;
    };

    void prepare(float sampleRateHz) noexcept;

    /// Clears the filter and ends any glide at its destination.
    void reset() noexcept;

    void setSettings(const Settings& settings) noexcept;
    void process(StereoBlock block) noexcept;

private:
    void setBypass(bool shouldBypass) noexcept;
    [[nodiscard]] bool isGliding() const noexcept;

    /// Takes the ramps that the filter depends on one step further.
    [[nodiscard]] BiquadCoefficients4 design() noexcept;

    BiquadFilter4 filter;
    float rate = 44100;
    SmoothedGain frequency{1000}, q{0.1f}, gain{1}, bypassGain{1};
    Type type = Type::peak;
    bool bypass = false, isStale = true;
};

} // namespace vispel
