#pragma once

#include <cstdint>

namespace vispel {

/// A position in beats that follows a tempo. It counts whole samples since the last jump or change of tempo, where
/// adding up beats would let the rounding grow with every block.
class BeatClock {
public:
    static constexpr double defaultRateHz = 44100, defaultBeatsPerSecond = 2;

    [[nodiscard]] double getPosition() const noexcept { return anchor + toBeats(static_cast<double>(samples)); }
    [[nodiscard]] double getBeatsPerSample() const noexcept { return beatsPerSample; }
    [[nodiscard]] double toBeats(double numSamples) const noexcept { return numSamples * beatsPerSample; }

    void advance(int numSamples) noexcept { samples += numSamples; }

    void jumpTo(double position) noexcept {
        anchor = position;
        samples = 0;
    }

    void setBeatsPerSample(double value) noexcept {
        if (value != beatsPerSample)
            jumpTo(getPosition());
        beatsPerSample = value;
    }

private:
    double beatsPerSample = defaultBeatsPerSecond / defaultRateHz;
    double anchor = 0;
    std::int64_t samples = 0;
};

} // namespace vispel
