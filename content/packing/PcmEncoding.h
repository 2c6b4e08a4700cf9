#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <span>
#include <vector>

// Samples are interleaved throughout. The encoders throw `std::invalid_argument` unless they get whole frames.

namespace vispel::content {

/// Rounds to 16 bits, with 1.0 at 32767 as the sampler reads it. What lies beyond -1..1 is clipped.
[[nodiscard]] std::vector<std::int16_t> toPcm16(std::span<const float> samples);

/// A 16-bit ".wav" file. The sampler and the brush take every one for 44.1 kHz.
[[nodiscard]] juce::MemoryBlock encodeWav(std::span<const std::int16_t> samples, int channels = 1,
                                          int sampleRateHz = 44100);

/// A packed-PCM ".qpx" entry of one or two channels. It is lossless: each block of frames is stored with as many
/// bits as its largest sample needs, so a decaying sound takes about half the room.
[[nodiscard]] juce::MemoryBlock encodePackedPcm(std::span<const std::int16_t> samples, int channels = 1,
                                                int framesPerBlock = 256);

} // namespace vispel::content
