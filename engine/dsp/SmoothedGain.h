#pragma once

namespace vispel {

/// Moves a value to its target in a straight line, one step a sample, so that a change does not click.
/// Belongs to one thread at a time.
class SmoothedGain {
public:
    static constexpr int defaultRampLength = 256;

    constexpr SmoothedGain() noexcept = default;
    constexpr explicit SmoothedGain(float value) noexcept : current(value), target(value) {}

    /// Arrives at `value` after `samples` steps; at once if that is 0. Repeating the target leaves a running ramp
    /// alone.
    constexpr void setTarget(float value, int samples) noexcept {
        rampLength = samples;
        if (value == target)
            return;
        target = value;
        remaining = samples;
        if (samples > 0)
            step = (value - current) / static_cast<float>(samples);
        else
            current = value; // Or the next ramp would set out from a level that is no longer heard.
    }

    /// As above, over the length of the last ramp.
    constexpr void setTarget(float value) noexcept { setTarget(value, rampLength); }

    constexpr void jumpTo(float value) noexcept { *this = SmoothedGain{value}; }

    /// The value for the next sample.
    constexpr float nextValue() noexcept {
        if (!isRamping())
            return target;
        --remaining;
        return current += step;
    }

    /// While this is false, `nextValue` gives the target and changes nothing.
    [[nodiscard]] constexpr bool isRamping() const noexcept { return remaining > 0; }
    [[nodiscard]] constexpr int getRemaining() const noexcept { return remaining; }
    [[nodiscard]] constexpr float getTarget() const noexcept { return target; }

    /// Where the last step ended; after a ramp, that is the target give or take the rounding of its steps.
    [[nodiscard]] constexpr float getCurrent() const noexcept { return current; }

private:
    float current = 0, target = 0, step = 0;
    int remaining = 0, rampLength = defaultRampLength;
};

} // namespace vispel
