#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace vispel {

/// The reverb's stages take turns on runs of at most this many samples. Every feedback loop in it is longer, so a run
/// never reads what it writes itself.
inline constexpr std::size_t longestReverbRun = 128;

/// A ring of past frames that is read and written a run at a time. Its start is repeated behind its end, so that every
/// run lies in one piece and no inner loop has to wrap.
template <typename Frame>
class ReverbDelayLine {
public:
    /// Allocates, and clears the line. `extraReach` is how far a reader may go beyond the end of its run.
    void resize(std::size_t longestDelay, std::size_t extraReach) {
        overlap = longestReverbRun + extraReach;
        length = std::max(longestDelay, 2 * overlap);
        buffer.assign(length + overlap, Frame{});
        writeIndex = 0;
    }

    void reset() noexcept { std::fill(buffer.begin(), buffer.end(), Frame{}); }

    /// The frame that was written `delay` frames before the next one, followed by the newer ones.
    [[nodiscard]] const Frame* past(std::size_t delay) const noexcept {
        return buffer.data() + (writeIndex >= delay ? writeIndex - delay : writeIndex + length - delay);
    }

    /// Where the next run goes. Call `advance` once it is written.
    [[nodiscard]] Frame* next() noexcept { return buffer.data() + writeIndex; }

    void advance(std::size_t count) noexcept {
        Frame* const start = buffer.data();
        if (writeIndex < overlap)
            std::copy_n(start + writeIndex, std::min(count, overlap - writeIndex), start + length + writeIndex);
        writeIndex += count;
        if (writeIndex >= length) {
            writeIndex -= length;
            std::copy_n(start + length, writeIndex, start);
        }
    }

    /// Where the next run goes, to come back to with `rewindTo`.
    [[nodiscard]] std::size_t position() const noexcept { return writeIndex; }

    /// Goes back to a position of at most a run ago. The frames written since are to be written again.
    void rewindTo(std::size_t earlierPosition) noexcept { writeIndex = earlierPosition; }

    void write(std::span<const Frame> run) noexcept {
        std::copy(run.begin(), run.end(), next());
        advance(run.size());
    }

private:
    std::vector<Frame> buffer;
    std::size_t length = 0, overlap = 0, writeIndex = 0;
};

/// A delay in samples, split for linear interpolation between two neighbouring frames.
struct FractionalDelay {
    constexpr FractionalDelay(float samples = 0) noexcept
        : whole(static_cast<std::size_t>(samples)), fraction(samples - static_cast<float>(whole)) {}

    /// How far back the older of the two frames lies.
    [[nodiscard]] constexpr std::size_t reach() const noexcept { return whole + 1; }

    [[nodiscard]] constexpr float interpolate(const float* older) const noexcept {
        return (1 - fraction) * older[1] + fraction * older[0];
    }

    std::size_t whole;
    float fraction;
};

} // namespace vispel
