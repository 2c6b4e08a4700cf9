#pragma once

#include "engine/storage/ByteReader.h"

namespace vispel {

/// Every recording is taken to be at this rate, whatever its header says.
inline constexpr float recordingRateHz = 44100;

/// A recording inside an archive's bytes, which must outlive it. One that is damaged, or too short to interpolate,
/// has no frames; in any other, all the frames lie inside `data`.
struct SampleData {
    static constexpr int maxChannels = 2;

    /// Reads only the channel count and the data chunk: the data is taken for interleaved 16-bit samples.
    [[nodiscard]] static SampleData fromWav(Bytes wav) noexcept;
    /// Every value of the data chunk in turn, as the frames of one channel, and as many as the data chunk counts:
    /// its length divided by the channels that a format chunk before it names, or by 1.
    [[nodiscard]] static SampleData fromWavAsOneChannel(Bytes wav) noexcept;
    [[nodiscard]] static SampleData fromPacked(Bytes packed) noexcept;

    /// The value at `index` of a WAV's interleaved data, in -1..1.
    [[nodiscard]] float wavValue(std::size_t index) const noexcept {
        return juce::readUnaligned<std::int16_t>(data.data() + index * sizeof(std::int16_t)) * (1.0f / 32767);
    }

    bool isPacked = false;
    Bytes data; ///< A WAV's data chunk, or a whole packed entry.
    int frames = 0;
    int channels = 1;
};

} // namespace vispel
