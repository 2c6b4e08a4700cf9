#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace vispel::content {

/// Mono audio, or a control curve with one value a frame.
using Signal = std::vector<float>;

inline constexpr float sampleRateHz = 44100;
inline constexpr float pi = std::numbers::pi_v<float>;

[[nodiscard]] constexpr std::size_t framesIn(float seconds) {
    return static_cast<std::size_t>(seconds * sampleRateHz);
}

[[nodiscard]] constexpr float secondsAt(std::size_t frame) {
    return static_cast<float>(frame) / sampleRateHz;
}

[[nodiscard]] inline float gainOf(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

/// The root of the summed squares. Layers are balanced by it, whatever their lengths.
[[nodiscard]] float magnitudeOf(std::span<const float> signal);
[[nodiscard]] float peakOf(std::span<const float> signal);

void scale(Signal& signal, float gain);

/// Frame by frame, of two signals of one length.
[[nodiscard]] Signal product(Signal first, const Signal& second);

/// Adds `layer`, lengthening `mix` if need be.
void add(Signal& mix, const Signal& layer, float gain = 1);

/// Adds `layer` with a magnitude of `levelDb`, however loud it came.
void addAtLevel(Signal& mix, const Signal& layer, float levelDb);

/// Brings the last `frames` down to zero along half a cosine.
void fadeOut(Signal& signal, std::size_t frames);

/// Adds what lies beyond `period` back onto the start, which is what repeating the signal for ever would do.
[[nodiscard]] Signal wrapped(const Signal& signal, std::size_t period);

} // namespace vispel::content
