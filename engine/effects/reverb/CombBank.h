#pragma once

#include "engine/effects/reverb/DampedComb.h"
#include "engine/effects/reverb/ReverbTypeTable.h"

namespace vispel {

/// The tail of one side: up to twenty fixed loops and four modulated ones, all fed alike and summed.
class CombBank {
public:
    enum class Side { left, right };

    explicit CombBank(Side ownSide) noexcept : side(ownSide) {}

    /// Allocates. Set everything else afterwards.
    void prepare(float sampleRateHz);
    void reset() noexcept;

    /// Call `setDecay` and `reset` afterwards.
    void applyType(const ReverbType& type) noexcept;
    void setDecay(float seconds) noexcept;
    void setDamping(float cutoffHz) noexcept;
    void setModRate(float rateHz) noexcept;
    /// 0..1
    void setModDepth(float depth) noexcept;

    void process(std::span<float> run) noexcept;

private:
    Side side;
    float rate = 0, lateGain = 0;
    std::array<DampedComb, combSeconds.size()> combs;
    std::size_t combCount = 0;
    ModulatedComb modulatedComb;
    std::array<Float4, longestReverbRun> laneSums;
};

} // namespace vispel
