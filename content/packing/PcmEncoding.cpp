/*
 * Rounds float samples to 16 bits and encodes such samples as WAV or packed PCM in memory. Both
 * encoders have `countFrames` refuse incomplete frames before they write anything. For packing,
 * `packBlock` feeds block after block into one `BitWriter`, so a block may start in the middle of
 * a byte; the header and the finished bits are joined at the end.
 */
#include "content/packing/PcmEncoding.h"

#include "engine/storage/ByteWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vispel::content {

namespace {

constexpr int bitsPerSample = 16;
// Widths run from 0 to 16, the latter for -32768, so four bits would not be enough.
constexpr int widthFieldBits = 5;

/// Fills each byte from its lowest bit up, while a field goes in with its highest bit first.
class BitWriter {
public:
    // Writing 6 (binary 110) with width 3 into an empty writer sets the lowest two bits and gives
    // the byte 3. A width of 0 writes nothing.
    void write(unsigned value, int width) {
        for (int bit = width - 1; bit >= 0; --bit, ++bitCount) {
            if (bitCount % 8 == 0)
                bytes.push_back(0);
            bytes.back() |= static_cast<std::uint8_t>((value >> bit & 1) << bitCount % 8);
        }
    }

    [[nodiscard]] Bytes written() const { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
    std::size_t bitCount = 0;
};

unsigned magnitude(std::int16_t sample) {
    // Widened to `int` first, since 32768 does not fit into 16 signed bits.
    return static_cast<unsigned>(std::abs(int{sample}));
}

// Stores one width for each channel, then each sample's magnitude at its channel's width and a
// sign bit. The mono block 3, -5, 0 needs width 3, so it takes 5 + 3 * (3 + 1) = 17 bits. In a
// silent block the width is 0 and just the sign bits remain. The block must start at a frame, or
// the channels would be swapped, and `widths` has room for two.
void packBlock(BitWriter& bits, std::span<const std::int16_t> block, std::size_t channels) {
    std::array<int, 2> widths{};
    for (std::size_t i = 0; i < block.size(); ++i)
        widths[i % channels] = std::max(widths[i % channels], static_cast<int>(std::bit_width(magnitude(block[i]))));

    for (std::size_t channel = 0; channel < channels; ++channel)
        bits.write(static_cast<unsigned>(widths[channel]), widthFieldBits);
    for (std::size_t i = 0; i < block.size(); ++i) {
        bits.write(magnitude(block[i]), widths[i % channels]);
        bits.write(block[i] < 0 ? 1 : 0, 1);
    }
}

std::size_t countFrames(std::span<const std::int16_t> samples, int channels) {
    if (channels < 1 || samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("The samples do not make whole frames");
    return samples.size() / static_cast<std::size_t>(channels);
}

void writeTag(ByteWriter& writer, const char (&tag)[5]) {
    // The length of 4 leaves out the literal's closing zero.
    writer.writeBytes(asBytes(tag, 4));
}

} // namespace

std::vector<std::int16_t> toPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // Clamped before the conversion, which could otherwise overflow. Full scale is symmetric:
        // -1 becomes -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

juce::MemoryBlock encodeWav(std::span<const std::int16_t> samples, int channels, int sampleRateHz) {
    constexpr std::uint16_t integerPcm = 1;
    // The RIFF size leaves out its own tag and size field: 4 bytes for "WAVE", 8 + 16 for the
    // format chunk and 8 for the data chunk's head make 36.
    constexpr std::uint32_t formatSize = 16, sizeWithoutData = 36;
    const int bytesPerFrame = channels * bitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(countFrames(samples, channels) * bytesPerFrame);

    juce::MemoryBlock wav;
    ByteWriter writer(wav);
    writeTag(writer, "RIFF");
    writer.write<std::uint32_t>(sizeWithoutData + dataSize);
    writeTag(writer, "WAVE");

    writeTag(writer, "fmt ");
    writer.write<std::uint32_t>(formatSize);
    writer.write<std::uint16_t>(integerPcm);
    writer.write<std::uint16_t>(static_cast<std::uint16_t>(channels));
    writer.write<std::int32_t>(sampleRateHz);
    writer.write<std::int32_t>(sampleRateHz * bytesPerFrame);
    writer.write<std::uint16_t>(static_cast<std::uint16_t>(bytesPerFrame));
    writer.write<std::uint16_t>(bitsPerSample);

    writeTag(writer, "data");
    // The count written ahead of the bytes is the size field of the data chunk.
    writer.writeCountedBytes(asBytes(samples.data(), dataSize));
    return wav;
}

juce::MemoryBlock encodePackedPcm(std::span<const std::int16_t> samples, int channels, int framesPerBlock) {
    const std::size_t frames = countFrames(samples, channels);
    // `countFrames` has already refused fewer than one channel. The upper limit on frames is that
    // of the 16-bit header field.
    if (channels > 2 || framesPerBlock < 1 || framesPerBlock > std::numeric_limits<std::uint16_t>::max())
        throw std::invalid_argument("Packed PCM has one or two channels, and 1 to 65535 frames a block");

    BitWriter bits;
    const auto blockSize = static_cast<std::size_t>(framesPerBlock * channels);
    // Steps by whole frames, so each block starts with the first channel. The last block may be
    // shorter.
    for (std::size_t start = 0; start < samples.size(); start += blockSize)
        packBlock(bits, samples.subspan(start, std::min(blockSize, samples.size() - start)),
                  static_cast<std::size_t>(channels));

    juce::MemoryBlock packed;
    ByteWriter writer(packed);
    writeTag(writer, "qpcm"); // The first two words are not read.
    writer.write<std::uint32_t>(0);
    writer.write<std::int32_t>(static_cast<std::int32_t>(frames));
    writer.write<std::uint16_t>(static_cast<std::uint16_t>(framesPerBlock));
    writer.write<std::uint8_t>(static_cast<std::uint8_t>(channels));
    writer.write<std::uint8_t>(bitsPerSample);
    writer.writeBytes(bits.written());
    return packed;
}

} // namespace vispel::content
