/*
 * Tests how recordings are read from bytes, packed or WAV. Packed streams are spelled out bit by
 * bit, encoded and decoded again, damaged on purpose, and finally filled at random and compared
 * with PlainPackedPcm, which reads a single bit at a time. The decoder has to be validated before
 * it is reset, and it starts again after its last frame, so the tests read each stream twice. The
 * WAV tests cover the order and size of chunks, and let JUCE read what the encoder writes.
 */
#include "engine/sampler/PackedPcmDecoder.h"
#include "tests/engine/sampler/Recordings.h"
#include "tests/support/ByteEditing.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace vispel::test {
namespace {

using namespace std::string_literals;

// Byte offsets in the packed header: 32 bits of frame count, 16 bits of frames per block, then one
// byte each for channels and depth. The stream begins at byte 16.
constexpr int framesField = 8, blockField = 12, channelsField = 14, depthField = 15;

/// A packed entry from its bits, written in the order of the stream. Spaces are for the reader.
juce::MemoryBlock packByHand(int frames, char framesPerBlock, char channels, char depth, const juce::String& spaced) {
    const auto bits = spaced.removeCharacters(" ");
    // Sixteen header bytes, then as many stream bytes as the bits need, rounded up: 9 bits take 2
    // bytes. The frame count is filled in at the end.
    auto entry = resized(toBlock(std::string(12, '\0') + framesPerBlock + '\0' + channels + depth),
                         static_cast<std::size_t>(16 + (bits.length() + 7) / 8));
    // Bit k goes to place k % 8 of byte k / 8, lowest first, so k = 9 sets 0x02 in the second
    // byte. Bits are only ever added, which is why the bytes have to start as zero.
    for (int k = 0; k < bits.length(); ++k)
        entry[16 + k / 8] |= static_cast<char>((bits[k] == '1') << k % 8);
    return patched<std::int32_t>(entry, framesField, frames);
}

// Each block opens with a 5-bit width for each channel, followed by a magnitude and a sign bit for
// each value. In the stereo case 00011 gives three bits to the left and 00000 none to the right,
// so "110 0 1" is 6 and a zero whose sign bit is set.
TEST(PackedPcm, DecodesAStreamSpelledOutByHandAndThenStartsAgain) {
    const struct {
        const char* name;
        juce::MemoryBlock entry;
        // The expected frames are divided by this. It is 2^(depth - 1) - 1, such as 127 for 8
        // bits, or 1 where the frames are already written as fractions.
        float scale;
        std::vector<PackedPcmDecoder::Frame> frames;
    } cases[] = {
        {"full scale", packByHand(2, 9, 1, 16, "01111  111111111111111 0  111111111111111 1"), 1, {{1}, {-1}}},
        {"stereo, a silent channel and a short last block",
         packByHand(3, 2, 2, 8, "00011 00000  110 0 1  001 1 0   00001 00010  1 0 10 1"),
         127,
         {{6, 0}, {-1, 0}, {1, -2}}},
        {"24 bits", packByHand(2, 1, 1, 24, "10111 10000000000000000000011 1  00001 1 0"), 8388607, {{-4194307}, {1}}},
        {"32 bits",
         packByHand(2, 1, 1, 32, "11111 11" + std::string(29, '0') + " 1  00000 0"),
         0x1p31f,
         {{-0x3p29f}, {0}}},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(PackedPcmDecoder::validate(asBytes(row.entry))) << row.name;
        PackedPcmDecoder byFrame, byRun;
        byFrame.reset(asBytes(row.entry));
        byRun.reset(asBytes(row.entry));
        // Twice the length, so the second half shows whether the decoder returns to the first
        // frame and reads its widths anew.
        std::vector<float> left(2 * row.frames.size());
        byRun.decodeLeft(left);
        for (std::size_t i = 0; i < left.size(); ++i) {
            const auto expected = row.frames[i % row.frames.size()], frame = byFrame.decodeFrame();
            EXPECT_FLOAT_EQ(frame[0], expected[0] / row.scale) << row.name << ", frame " << i;
            EXPECT_FLOAT_EQ(frame[1], expected[1] / row.scale) << row.name << ", frame " << i;
            // Compared exactly, not nearly: both ways of decoding must round alike.
            EXPECT_EQ(left[i], frame[0]) << row.name << ", frame " << i;
        }
    }
}

TEST(PackedPcm, GivesBackEveryValueInRunsOfAnyLength) {
    juce::Random random(1);
    for (const int channels : {1, 2}) {
        // The sizes run from a new width for each frame to 65535, the most that 16 bits can hold,
        // where one block takes in the whole entry.
        for (const int framesPerBlock : {1, 7, 32, 256, 65535}) {
            const Pcm pcm = noiseOfAllWidths(6000, random);
            const auto entry = content::encodePackedPcm(pcm, channels, framesPerBlock);
            ASSERT_EQ(SampleData::fromPacked(asBytes(entry)).frames, 6000 / channels);

            PackedPcmDecoder decoder;
            decoder.reset(asBytes(entry));
            for (std::size_t next = 0; next < 2 * pcm.size();) {
                // A run may also be empty, and it may cross from the last frame back to the first.
                std::vector<float> run(static_cast<std::size_t>(random.nextInt(600)));
                decoder.decodeLeft(run);
                for (const float sample : run) {
                    ASSERT_EQ(toPcmValue(sample), pcm[next % pcm.size()])
                        << channels << " x " << framesPerBlock << " at " << next;
                    // Values are interleaved and only the left one is decoded, so stereo moves on
                    // by two.
                    next += static_cast<std::size_t>(channels);
                }
            }
        }
    }
}

TEST(PackedPcm, ADamagedEntryHasNoFrames) {
    // 1000 needs 10 bits, which is what makes the depth of 9 in the last case too small.
    const auto whole = content::encodePackedPcm(Pcm(100, 1000), 1, 16);
    // A single frame is refused because playing needs a second one to move towards. A depth of 1
    // would give a scale of 2^0 - 1 = 0 to divide by, and a block of no frames would bring the
    // reader no closer to the end.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"empty", {}},
        {"header cut short", resized(whole, 15)},
        {"stream cut short", resized(whole, whole.getSize() - 1)},
        {"more frames than the stream holds", patched<std::int32_t>(whole, framesField, 0x7fffffff)},
        {"negative frames", patched<std::int32_t>(whole, framesField, -1)},
        {"one frame", patched<std::int32_t>(whole, framesField, 1)},
        {"no frames in a block", patched<std::uint16_t>(whole, blockField, 0)},
        {"no channels", patched<char>(whole, channelsField, 0)},
        {"three channels", packByHand(2, 2, 3, 16, "00000 00000 00000  0 0 0  0 0 0")},
        {"no bits", packByHand(2, 2, 1, 0, "00000 0 0")},
        {"a scale of zero", packByHand(2, 2, 1, 1, "00001 1 0 1 0")},
        {"a depth beyond any width", patched<std::uint8_t>(whole, depthField, 255)},
        {"wider than its depth", patched<char>(whole, depthField, 9)},
    };
    for (const auto& [name, entry] : cases)
        EXPECT_EQ(SampleData::fromPacked(asBytes(entry)).frames, 0) << name;
}

/// The stream read one bit at a time, as its layout is written down, with none of the decoder's shortcuts: what
/// `validate`, `decodeFrame` and `decodeLeft` must all agree with.
struct PlainPackedPcm {
    /// The frames, or nothing where a block is wider than the depth or the stream ends before the last frame.
    static std::optional<std::vector<PackedPcmDecoder::Frame>> decode(Bytes entry) {
        if (entry.size() < 16)
            return std::nullopt;
        // The header is little-endian, so the lowest byte comes first.
        const int frames = static_cast<int>(entry[8] | entry[9] << 8 | entry[10] << 16 | entry[11] << 24);
        const int perBlock = entry[12] | entry[13] << 8, channels = entry[14], depth = entry[15];
        // Depths start at 2 because 1 would make the scale below 0.
        if (frames < 1 || perBlock < 1 || channels < 1 || channels > 2 || depth < 2 || depth > 32)
            return std::nullopt;

        const Bytes stream = entry.subspan(16);
        std::uint64_t position = 0;
        // Gathers a field with its highest bit first, although each byte gives out its lowest bit
        // first. A width of 0 returns 0 without touching the stream, so it succeeds even at the
        // very end.
        const auto read = [&](int width) -> std::optional<std::uint64_t> {
            std::uint64_t field = 0;
            for (int k = 0; k < width; ++k, ++position) {
                if (position / 8 >= stream.size())
                    return std::nullopt;
                field = field << 1 | (stream[position / 8] >> position % 8 & 1);
            }
            return field;
        };
        // Values are multiplied by the inverse and not divided by the scale, because the results
        // are compared exactly and the two can round differently.
        const float inverseScale = 1 / static_cast<float>((std::uint64_t{1} << (depth - 1)) - 1);

        std::vector<PackedPcmDecoder::Frame> decoded;
        std::array<int, 2> widths{};
        // One pass for each block. The widths of all channels come first, then the frames with
        // their channels interleaved.
        while (static_cast<int>(decoded.size()) < frames) {
            for (int channel = 0; channel < channels; ++channel) {
                const auto width = read(5);
                // A width above the depth condemns the whole entry, even when enough bits follow.
                if (!width || static_cast<int>(*width) > depth)
                    return std::nullopt;
                widths[static_cast<std::size_t>(channel)] = static_cast<int>(*width);
            }
            // The last block may be short: with 3 frames in blocks of 2 it ends after one.
            for (int i = 0; i < perBlock && static_cast<int>(decoded.size()) < frames; ++i) {
                PackedPcmDecoder::Frame frame{};
                for (int channel = 0; channel < channels; ++channel) {
                    // The order matters, since each read moves the position: the sign comes after
                    // the magnitude, and it is present even when the width is 0.
                    const auto magnitude = read(widths[static_cast<std::size_t>(channel)]), negative = read(1);
                    if (!magnitude || !negative)
                        return std::nullopt;
                    const float value = static_cast<float>(*magnitude) * inverseScale;
                    frame[static_cast<std::size_t>(channel)] = *negative ? -value : value;
                }
                decoded.push_back(frame);
            }
        }
        return decoded;
    }
};

TEST(PackedPcm, ItsThreeWalkersAgreeWithAPlainReadingOnRandomStreams) {
    juce::Random random(7);
    int accepted = 0, rejected = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int channels = 1 + random.nextInt(2), perBlock = 1 + random.nextInt(40);
        // Depths of 16 and below see blocks that are too wide; 32 takes every width the field can hold.
        const int depth = std::array{4, 8, 15, 16, 24, 32}[static_cast<std::size_t>(random.nextInt(6))];
        // A random width averages 15.5 bits, or about 2 bytes a value with its sign. The stream
        // gets anything from nothing to about 5 bytes a value, so both complete and cut streams
        // occur.
        const int frames = 2 + random.nextInt(300);
        // Long enough for most streams, but not for all: some end inside their last block.
        const auto streamBytes = static_cast<std::size_t>(random.nextInt(frames * channels * 5 + 8));
        juce::MemoryBlock entry(16 + streamBytes);
        // Random bytes also make random widths, so blocks too wide for their depth come up by
        // themselves.
        for (std::size_t i = 16; i < entry.getSize(); ++i)
            entry[i] = static_cast<char>(random.nextInt(256));
        entry = patched<std::int32_t>(entry, framesField, frames);
        entry = patched<std::uint16_t>(entry, blockField, static_cast<std::uint16_t>(perBlock));
        entry = patched<std::uint8_t>(entry, channelsField, static_cast<std::uint8_t>(channels));
        entry = patched<std::uint8_t>(entry, depthField, static_cast<std::uint8_t>(depth));
        const auto bytes = asBytes(entry);
        SCOPED_TRACE(testing::Message() << "trial " << trial);

        const auto expected = PlainPackedPcm::decode(bytes);
        // The two must agree on refusals as well: validate may neither accept a stream that breaks
        // off nor turn down one that is complete.
        ASSERT_EQ(PackedPcmDecoder::validate(bytes).has_value(), expected.has_value());
        if (!expected) {
            ++rejected;
            continue;
        }
        ++accepted;
        PackedPcmDecoder byFrame, byRun;
        byFrame.reset(bytes);
        byRun.reset(bytes);
        // Twice round, in runs of any length, so that each walker also starts again where it should.
        std::vector<float> left(2 * expected->size());
        for (auto rest = std::span(left); !rest.empty();) {
            // At least 1, or the loop would make no progress, and at most what is left.
            const auto run = std::min(rest.size(), static_cast<std::size_t>(1 + random.nextInt(100)));
            byRun.decodeLeft(rest.first(run));
            rest = rest.subspan(run);
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            const auto& frame = (*expected)[i % expected->size()];
            // Exact equality, down to the rounding of each float.
            ASSERT_EQ(byFrame.decodeFrame(), frame) << "frame " << i;
            ASSERT_EQ(left[i], frame[0]) << "frame " << i;
        }
    }
    // Both outcomes were tried often.
    EXPECT_GT(accepted, 300);
    // Without these counts the test could pass while nearly all streams fell on the same side.
    EXPECT_GT(rejected, 300);
}

TEST(Wav, FindsTheFramesThatLieInsideTheBytes) {
    // The size in the RIFF header is 0, so frames can only be found by walking the chunks. The
    // data chunk holds the values 1 to 4 in 8 bytes.
    const auto riff = "RIFF\0\0\0\0WAVE"s, data = "data\x08\0\0\0\1\0\2\0\3\0\4\0"s;
    // The chunk is four bytes long and ends right after the channel count.
    const auto format = [](char channels) { return "fmt \4\0\0\0\1\0"s + channels + '\0'; };
    // A loop takes every value in turn, as many as the data chunk counts frames when it is read.
    const struct {
        const char* name;
        // A chunk size of 0xfffffff8 plus the 8 bytes of its header is 0 in 32 bits, so a reader
        // that added them up that way would stay on the same chunk for ever.
        std::string wav;
        // When the stereo format comes last, a sample is still counted as 2 frames, but a loop has
        // already counted its data as 4.
        int frames, loopFrames;
    } cases[] = {
        {"mono", riff + format(1) + data, 4, 4},
        {"stereo", riff + format(2) + data, 2, 2},
        {"the format comes last", riff + data + format(2), 2, 4},
        {"the format changes after the data", riff + format(2) + data + format(1), 2, 2},
        {"no format", riff + data, 4, 4},
        {"an odd chunk and its pad byte", riff + "LIST\3\0\0\0abc\0"s + data, 4, 4},
        {"an endless chunk after the data", riff + data + "junk\xf8\xff\xff\xff", 4, 4},
        {"an endless chunk before the data", riff + "junk\xf8\xff\xff\xff" + data, 0, 0},
        {"no data", riff + format(1), 0, 0},
        {"data cut short", riff + data.substr(0, 15), 0, 0},
        {"format cut short", riff + data + "fmt \2\0\0\0\1\0"s, 0, 4},
        {"no channels", riff + format(0) + data, 0, 0},
        {"one frame", riff + "data\2\0\0\0\1\0"s, 0, 0},
        {"header cut short", "RIFF", 0, 0},
    };
    for (const auto& row : cases) {
        const auto wav = toBlock(row.wav);
        const auto sample = SampleData::fromWav(asBytes(wav)), loop = SampleData::fromWavAsOneChannel(asBytes(wav));
        ASSERT_EQ(sample.frames, row.frames) << row.name;
        ASSERT_EQ(loop.frames, row.loopFrames) << row.name;
        // The index counts values and not frames: in stereo, 3 is the right channel of the second
        // frame. Wherever there are frames, the fourth value is 4.
        EXPECT_TRUE(sample.frames == 0 || toPcmValue(sample.wavValue(3)) == 4) << row.name;
        EXPECT_TRUE(loop.frames == 0 || toPcmValue(loop.wavValue(3)) == 4) << row.name;
    }
}

TEST(Wav, WhatWeWriteIsReadByJuce) {
    // Two stereo frames, with one value beyond full scale that the conversion must clip to -1 and
    // not wrap round.
    const float samples[] = {0.5f, -2, 0, 1};
    const auto wav = content::encodeWav(content::toPcm16(samples), 2, 48000);
    // The stream refers to the bytes of wav without copying them, so wav has to outlive the
    // reader.
    const std::unique_ptr<juce::AudioFormatReader> reader(
        juce::WavAudioFormat().createReaderFor(new juce::MemoryInputStream(wav, false), true));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->sampleRate, 48000);
    ASSERT_EQ(reader->lengthInSamples, 2);

    juce::AudioBuffer<float> read(2, 2);
    reader->read(&read, 0, 2, 0, true, true);
    // Even indices are left and odd ones right. The tolerance covers a 16-bit step, which is about
    // 3e-5.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(read.getSample(i % 2, i / 2), std::max(samples[i], -1.0f), 1e-4);
}

} // namespace
} // namespace vispel::test
