#pragma once

#include "engine/sampler/SampleData.h"

#include <array>

namespace vispel {

/// Decodes a ".qpx" entry in place, frame after frame; after the last frame it starts again. Never allocates.
///
/// The entry is a 16-byte header and a stream of bits, in blocks of `framesPerBlock` frames. A block opens with a
/// 5-bit width for each channel; each of its samples is a magnitude of that width, then a sign bit. The stream fills
/// each byte from the lowest bit up, while a field stands with its highest bit first.
class PackedPcmDecoder {
public:
    struct Header {
        int totalFrames = 0;
        int framesPerBlock = 0;
        int channels = 0;
        int bitsPerSample = 0;
    };
    using Frame = std::array<float, SampleData::maxChannels>;

    /// The header, if it makes sense, no block is wider than the bit depth and the stream holds every frame.
    /// Steps through all the blocks, so it belongs where the entry is loaded.
    [[nodiscard]] static std::optional<Header> validate(Bytes entry) noexcept;

    /// Goes to the first frame of an entry that `validate` has accepted.
    void reset(Bytes entry) noexcept;

    /// The next frame. A channel that the entry lacks is 0.
    [[nodiscard]] Frame decodeFrame() noexcept;
    /// The first channel of the next frames: what `decodeFrame` would give, several times as fast.
    void decodeLeft(std::span<float> out) noexcept;

private:
    [[nodiscard]] std::uint32_t readField(int width) noexcept;
    [[nodiscard]] int readWidth() noexcept;
    void startBlockIfDue() noexcept;
    void countFrames(int count) noexcept;
    [[nodiscard]] std::size_t gatherNarrowFields(std::span<std::uint16_t> fields) noexcept;

    Header header;
    Bytes stream;
    float inverseScale = 0;

    std::uint64_t bitPosition = 0;
    int frameIndex = 0;
    int framesLeftInBlock = 0;
    std::array<int, SampleData::maxChannels> widths{};
    unsigned bitsPerFrame = 0;
};

} // namespace vispel
