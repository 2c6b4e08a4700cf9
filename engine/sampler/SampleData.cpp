#include "engine/sampler/SampleData.h"

#include "engine/sampler/PackedPcmDecoder.h"

#include <algorithm>

namespace vispel {

namespace {

constexpr int fewestFrames = 2;
constexpr std::size_t riffHeaderSize = 12;
constexpr std::size_t channelCountOffset = 2; // In the format chunk.

// RIFF's ids stand in reading order, which a little-endian word turns round.
constexpr std::uint32_t formatChunkId = fourCharacterCode(" tmf");
constexpr std::uint32_t dataChunkId = fourCharacterCode("atad");

/// The chunks that matter. The frames of a "data" chunk are counted by the channels known when it is read; a
/// "fmt " chunk that comes after it does not add to them.
struct WavChunks {
    Bytes data;
    int channels = 1;
    int channelsAtData = 1;
};

WavChunks readChunks(Bytes wav) noexcept {
    WavChunks chunks;
    ByteReader reader(wav);
    reader.skip(riffHeaderSize);
    while (const auto id = reader.read<std::uint32_t>()) {
        const auto body = reader.readCountedBytes();
        if (!body)
            break;
        reader.skip(body->size() % 2); // Chunks start on even bytes.

        if (id == dataChunkId) {
            chunks.data = *body;
            chunks.channelsAtData = chunks.channels;
        } else if (id == formatChunkId) {
            ByteReader format(*body);
            format.skip(channelCountOffset);
            chunks.channels = format.read<std::int16_t>().value_or(0);
        }
    }
    return chunks;
}

} // namespace

SampleData SampleData::fromWav(Bytes wav) noexcept {
    const WavChunks chunks = readChunks(wav);
    if (chunks.channels < 1 || chunks.channelsAtData < 1)
        return {};
    // With the fewer frames of the two counts, every frame lies inside the data.
    const int values = static_cast<int>(chunks.data.size() / sizeof(std::int16_t));
    const int frames = values / std::max(chunks.channels, chunks.channelsAtData);
    return frames >= fewestFrames ? SampleData{.data = chunks.data, .frames = frames, .channels = chunks.channels}
                                  : SampleData{};
}

SampleData SampleData::fromWavAsOneChannel(Bytes wav) noexcept {
    const WavChunks chunks = readChunks(wav);
    if (chunks.channelsAtData < 1)
        return {};
    const int frames = static_cast<int>(chunks.data.size() / sizeof(std::int16_t)) / chunks.channelsAtData;
    return frames >= fewestFrames ? SampleData{.data = chunks.data, .frames = frames} : SampleData{};
}

SampleData SampleData::fromPacked(Bytes packed) noexcept {
    const auto header = PackedPcmDecoder::validate(packed);
    if (!header || header->totalFrames < fewestFrames)
        return {};
    return {.isPacked = true, .data = packed, .frames = header->totalFrames, .channels = header->channels};
}

} // namespace vispel
