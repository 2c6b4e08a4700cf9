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

    /// The tail of the next `output.size()` samples, which hangs only on what the loops hold already.
    void sound(std::span<float> output) noexcept;
    /// Takes in as many samples as the last `sound` gave.
    void feed(std::span<const float> input) noexcept;

    /// What `sound` moves and `feed` does not.
    struct Mark {
        std::array<DampedComb::Mark, combSeconds.size()> combs;
        ModulatedComb::Mark modulatedComb;
    };
    [[nodiscard]] Mark mark() const noexcept;
    /// Back to where `mark` was taken, before a `sound` of which nothing has been fed yet.
    void rewindTo(const Mark& earlier) noexcept;

private:
    Side side;
    float rate = 0, lateGain = 0;
    std::array<DampedComb, combSeconds.size()> combs;
    std::size_t combCount = 0;
    ModulatedComb modulatedComb;
    std::array<Float4, longestReverbRun> laneSums;
};

} // namespace vispel
