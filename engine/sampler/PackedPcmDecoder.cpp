#include "engine/sampler/PackedPcmDecoder.h"

#include <algorithm>

namespace vispel {

namespace {

constexpr std::size_t unusedHeaderBytes = 8;
constexpr int widthFieldBits = 5;
constexpr int fewestBitsPerSample = 2, mostBitsPerSample = 32;
/// Up to this width a magnitude and its sign fit into 16 bits, and eight of them into a vector register.
constexpr int widestNarrowMagnitude = 15;

constexpr std::uint16_t reverseBits(std::uint16_t x) noexcept {
    x = static_cast<std::uint16_t>((x & 0x5555) << 1 | (x >> 1 & 0x5555));
    x = static_cast<std::uint16_t>((x & 0x3333) << 2 | (x >> 2 & 0x3333));
    x = static_cast<std::uint16_t>((x & 0x0f0f) << 4 | (x >> 4 & 0x0f0f));
    return static_cast<std::uint16_t>(x << 8 | x >> 8);
}

constexpr std::uint32_t reverseBits(std::uint32_t x) noexcept {
    return std::uint32_t{reverseBits(static_cast<std::uint16_t>(x))} << 16 |
           reverseBits(static_cast<std::uint16_t>(x >> 16));
}

/// The next 32 bits of the stream, the first of them lowest; zeros beyond its end.
std::uint32_t peekBits(Bytes stream, std::uint64_t bitPosition) noexcept {
    const Bytes rest = stream.subspan(std::min<std::size_t>(bitPosition / 8, stream.size()));
    std::uint64_t word = 0;
    if (rest.size() >= sizeof word)
        word = juce::readUnaligned<std::uint64_t>(rest.data());
    else
        for (std::size_t i = 0; i < rest.size(); ++i)
            word |= std::uint64_t{rest[i]} << 8 * i;
    return static_cast<std::uint32_t>(word >> bitPosition % 8);
}

/// Turned round, a gathered field is its magnitude with the sign below it. No width is needed any more, so this loop
/// runs across blocks, and compilers vectorise it.
void fieldsToSamples(std::span<const std::uint16_t> fields, float inverseScale, float* out) noexcept {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::uint16_t bits = reverseBits(fields[i]);
        const auto signMask = static_cast<std::int16_t>(-(bits & 1));
        out[i] = static_cast<std::int16_t>(((bits >> 1) ^ signMask) - signMask) * inverseScale;
    }
}

} // namespace

std::optional<PackedPcmDecoder::Header> PackedPcmDecoder::validate(Bytes entry) noexcept {
    PackedPcmDecoder walker;
    walker.reset(entry);
    const Header& found = walker.header;
    if (found.totalFrames < 1 || found.framesPerBlock < 1 || found.channels < 1 ||
        found.channels > SampleData::maxChannels || found.bitsPerSample < fewestBitsPerSample ||
        found.bitsPerSample > mostBitsPerSample)
        return std::nullopt;

    do {
        walker.startBlockIfDue();
        walker.bitPosition += std::uint64_t{walker.bitsPerFrame} * static_cast<unsigned>(walker.framesLeftInBlock);
        // The most negative sample needs the whole bit depth for its magnitude. Anything wider could be deafening.
        if (std::max(walker.widths[0], walker.widths[1]) > found.bitsPerSample ||
            walker.bitPosition > std::uint64_t{8} * walker.stream.size())
            return std::nullopt;
        walker.countFrames(walker.framesLeftInBlock);
    } while (walker.frameIndex != 0);
    return found;
}

void PackedPcmDecoder::reset(Bytes entry) noexcept {
    *this = {};
    ByteReader reader(entry);
    reader.skip(unusedHeaderBytes);
    header.totalFrames = reader.read<std::int32_t>().value_or(0);
    header.framesPerBlock = reader.read<std::uint16_t>().value_or(0);
    header.channels = reader.read<std::uint8_t>().value_or(0);
    header.bitsPerSample = reader.read<std::uint8_t>().value_or(0);
    stream = reader.remaining();

    const int magnitudeBits = std::clamp(header.bitsPerSample, fewestBitsPerSample, mostBitsPerSample) - 1;
    inverseScale = 1 / static_cast<float>((std::uint32_t{1} << magnitudeBits) - 1);
}

std::uint32_t PackedPcmDecoder::readField(int width) noexcept {
    const std::uint64_t bits = reverseBits(peekBits(stream, bitPosition));
    bitPosition += static_cast<unsigned>(width);
    return static_cast<std::uint32_t>(bits >> (32 - width));
}

int PackedPcmDecoder::readWidth() noexcept {
    return static_cast<int>(readField(widthFieldBits));
}

void PackedPcmDecoder::startBlockIfDue() noexcept {
    if (framesLeftInBlock > 0)
        return;
    framesLeftInBlock = std::min(header.framesPerBlock, header.totalFrames - frameIndex);
    bitsPerFrame = 0;
    for (int& width : std::span(widths).first(static_cast<std::size_t>(header.channels))) {
        width = readWidth();
        bitsPerFrame += static_cast<unsigned>(width) + 1;
    }
}

void PackedPcmDecoder::countFrames(int count) noexcept {
    framesLeftInBlock -= count;
    frameIndex += count;
    if (frameIndex == header.totalFrames) {
        frameIndex = 0;
        bitPosition = 0;
    }
}

PackedPcmDecoder::Frame PackedPcmDecoder::decodeFrame() noexcept {
    startBlockIfDue();
    Frame frame{};
    for (std::size_t channel = 0; channel < static_cast<std::size_t>(header.channels); ++channel) {
        const std::uint32_t field = readField(widths[channel] + 1);
        const float magnitude = static_cast<float>(field >> 1) * inverseScale;
        frame[channel] = field & 1 ? -magnitude : magnitude;
    }
    countFrames(1);
    return frame;
}

/// Lifts the first channel's fields out of the stream as they stand, each with its sign in the top bit. Stops before
/// a block that is too wide, and where a whole word can no longer be read; returns how many it got.
std::size_t PackedPcmDecoder::gatherNarrowFields(std::span<std::uint16_t> fields) noexcept {
    const std::uint8_t* const bytes = stream.data();
    const std::uint64_t wordsEnd = 8 * (std::max(stream.size(), sizeof(std::uint32_t)) - sizeof(std::uint32_t));

    std::size_t gathered = 0;
    while (gathered < fields.size()) {
        startBlockIfDue();
        if (widths[0] > widestNarrowMagnitude || bitPosition >= wordsEnd)
            break;

        std::size_t count = std::min(fields.size() - gathered, static_cast<std::size_t>(framesLeftInBlock));
        const std::uint64_t stride = bitsPerFrame;
        std::uint64_t position = bitPosition;
        if (position + count * stride > wordsEnd)
            count = static_cast<std::size_t>((wordsEnd - position + stride - 1) / stride);

        // Multiplying moves the sign to the top, and what follows it in the stream falls off the end.
        const std::uint32_t alignSign = 1u << (widestNarrowMagnitude - widths[0]);
        for (std::uint16_t& field : fields.subspan(gathered, count)) {
            const std::uint32_t word = juce::readUnaligned<std::uint32_t>(bytes + position / 8);
            field = static_cast<std::uint16_t>((word >> position % 8) * alignSign);
            position += stride;
        }
        bitPosition = position;
        gathered += count;
        countFrames(static_cast<int>(count));
    }
    return gathered;
}

void PackedPcmDecoder::decodeLeft(std::span<float> out) noexcept {
    std::array<std::uint16_t, 256> buffer;
    while (!out.empty()) {
        const auto fields = std::span(buffer).first(std::min(buffer.size(), out.size()));
        if (const std::size_t count = gatherNarrowFields(fields); count > 0) {
            fieldsToSamples(fields.first(count), inverseScale, out.data());
            out = out.subspan(count);
        } else {
            out.front() = decodeFrame()[0];
            out = out.subspan(1);
        }
    }
}

} // namespace vispel
