#include "engine/sampler/SampleData.h"

#include "engine/sampler/PackedPcmDecoder.h"

namespace vispel {

namespace {

constexpr int fewestFrames = 2;
constexpr std::size_t riffHeaderSize = 12;
constexpr std::size_t channelCountOffset = 2; // In the format chunk.

// RIFF's ids stand in reading order, which a little-endian word turns round.
constexpr std::uint32_t formatChunkId = fourCharacterCode(" tmf");
constexpr std::uint32_t dataChunkId = fourCharacterCode("atad");

} // namespace

SampleData SampleData::fromWav(Bytes wav) noexcept {
    SampleData sample;
    ByteReader reader(wav);
    reader.skip(riffHeaderSize);
    while (const auto id = reader.read<std::uint32_t>()) {
        const auto body = reader.readCountedBytes();
        if (!body)
            break;
        reader.skip(body->size() % 2); // Chunks start on even bytes.

        if (id == dataChunkId) {
            sample.data = *body;
        } else if (id == formatChunkId) {
            ByteReader format(*body);
            format.skip(channelCountOffset);
            sample.channels = format.read<std::int16_t>().value_or(0);
        }
    }

    if (sample.channels < 1)
        return {};
    sample.frames = static_cast<int>(sample.data.size() / sizeof(std::int16_t)) / sample.channels;
    return sample.frames >= fewestFrames ? sample : SampleData{};
}

SampleData SampleData::fromPacked(Bytes packed) noexcept {
    const auto header = PackedPcmDecoder::validate(packed);
    if (!header || header->totalFrames < fewestFrames)
        return {};
    return {.isPacked = true, .data = packed, .frames = header->totalFrames, .channels = header->channels};
}

} // namespace vispel
