#include "engine/effects/RoomStage.h"

#include "resources/EmbeddedResources.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

namespace vispel {
namespace {

using juce::dsp::Convolution;

// The start of a response is convolved at every call, for zero latency; the rest in long and far cheaper partitions,
// each of which is multiplied with the input once a partition's length of it has come.
constexpr int partitionSamples = 1024;
constexpr auto partitionLength = static_cast<std::size_t>(partitionSamples);
constexpr Convolution::Latency headPartitioning{.latencyInSamples = 0};
constexpr Convolution::Latency latePartitioning{.latencyInSamples = partitionSamples};

// Every call costs a transform of the announced length, however short the block is, so long blocks are fed in slices.
constexpr int shortestSlice = 64, longestSlice = 512;
// Fewer samples than this share of a slice are cheaper to convolve with the head directly, sample by sample.
constexpr std::size_t directRunsPerSlice = 8;
// While runs of a few samples come, the head past its first block is worked out a block ahead, by transform. After a
// block with this many such runs, the next block does so, which costs about as much as a few such runs do without it.
constexpr std::size_t headBlockSamples = 64;
constexpr int shortRunsForHeadRest = 4;

// The late parts multiply their partitions a third and two thirds of the way through each partition of the input, and
// the sampler's own longest work falls at its start. The rest of the early stretch does the most of its work at this
// point, and the rest half a partition on, which at no slice length shares a slice with the late parts' or the
// sampler's.
constexpr std::int64_t earlyRestPhase = 960;
constexpr std::int64_t noBlock = std::numeric_limits<std::int64_t>::min();

// Room for the loads. A reset posts to the loader too, but only an empty message, which may be dropped.
constexpr int loaderQueueLength = 32;

struct Response {
    juce::AudioBuffer<float> samples;
    double rateHz = 44100;
};

/// A compiled-in room, read as the convolution would read the file; one sample of silence if it is not audio.
Response decodeResponse(const char* resourceName) {
    const auto wav = EmbeddedResources::getNamedResource(resourceName);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader{
        formats.createReaderFor(std::make_unique<juce::MemoryInputStream>(wav.data(), wav.size(), false))};
    if (reader == nullptr || reader->lengthInSamples < 1) {
        juce::AudioBuffer<float> silence(1, 1);
        silence.clear();
        return {std::move(silence)};
    }
    Response response{
        {std::clamp(static_cast<int>(reader->numChannels), 1, 2), static_cast<int>(reader->lengthInSamples)},
        reader->sampleRate};
    reader->read(response.samples.getArrayOfWritePointers(), response.samples.getNumChannels(), 0,
                 response.samples.getNumSamples());
    return response;
}

/// The response at another rate, by the same steps as the convolution's own.
juce::AudioBuffer<float> resampled(const Response& response, double rateHz) {
    if (response.rateHz == rateHz)
        return response.samples;
    juce::AudioBuffer<float> original = response.samples;
    juce::MemoryAudioSource source(original, false);
    juce::ResamplingAudioSource resampler(&source, false, original.getNumChannels());
    const double readingStep = response.rateHz / rateHz;
    juce::AudioBuffer<float> result(original.getNumChannels(),
                                    juce::roundToInt(std::max(1.0, original.getNumSamples() / readingStep)));
    resampler.setResamplingRatio(readingStep);
    resampler.prepareToPlay(result.getNumSamples(), response.rateHz);
    resampler.getNextAudioBlock({&result, 0, result.getNumSamples()});
    return result;
}

/// Brings the louder side to an energy of 1/64, as the convolution's own normalisation does, sum for sum in floats.
void normalise(juce::AudioBuffer<float>& response) {
    constexpr float silentEnergy = 1e-8f;
    float loudestEnergy = 0;
    for (int channel = 0; channel < response.getNumChannels(); ++channel) {
        const float* samples = response.getReadPointer(channel);
        loudestEnergy = std::max(loudestEnergy, std::accumulate(samples, samples + response.getNumSamples(), 0.0f,
                                                                [](float sum, float x) { return sum + x * x; }));
    }
    if (loudestEnergy < silentEnergy)
        return;
    const float gain = 0.125f / std::sqrt(loudestEnergy);
    for (int channel = 0; channel < response.getNumChannels(); ++channel)
        juce::FloatVectorOperations::multiply(response.getWritePointer(channel), gain, response.getNumSamples());
}

/// Where each part of a response begins, and where the last ends: the head, the rest of the early stretch, and two
/// late stretches. The long partitions are shared out evenly between the early stretch and the two late ones. A stretch
/// of n samples makes n / partitionSamples + 1 partitions, so each but the last ends a sample short of a whole number.
std::array<int, 5> partBoundsOf(int responseLength) {
    constexpr int stretchCount = 3;
    const int longPartitions = std::max(responseLength - partitionSamples, 0) / partitionSamples + 1;
    std::array<int, 5> bounds{0, std::min(responseLength, partitionSamples)};
    for (int stretch = 0; stretch + 1 < stretchCount; ++stretch) {
        const int share = longPartitions / stretchCount + (stretch < longPartitions % stretchCount ? 1 : 0);
        const int length = (stretch == 0 ? partitionSamples : 0) + share * partitionSamples - 1;
        const int stretchStart = stretch == 0 ? 0 : bounds[static_cast<std::size_t>(stretch + 1)];
        bounds[static_cast<std::size_t>(stretch + 2)] = std::min(responseLength, stretchStart + std::max(length, 0));
    }
    bounds[4] = responseLength;
    return bounds;
}

/// Samples from `start` up to `end`, or one sample of silence where there are none.
juce::AudioBuffer<float> stretchOf(const juce::AudioBuffer<float>& response, int start, int end) {
    juce::AudioBuffer<float> stretch(response.getNumChannels(), std::max(end - start, 1));
    stretch.clear();
    for (int channel = 0; channel < response.getNumChannels(); ++channel)
        if (end > start)
            stretch.copyFrom(channel, 0, response, channel, start, end - start);
    return stretch;
}

/// Loads a response that is already at the rate and level to be heard, so that the convolution changes neither.
void load(Convolution& convolution, juce::AudioBuffer<float>&& response, const juce::dsp::ProcessSpec& spec) {
    convolution.loadImpulseResponse(std::move(response), spec.sampleRate, Convolution::Stereo::yes,
                                    Convolution::Trim::no, Convolution::Normalise::no);
    convolution.prepare(spec); // Which carries out the load, here and now.
}

/// JUCE's view of a block, whose channel list `channels` holds.
juce::dsp::AudioBlock<float> audioBlockOf(StereoBlock block, std::array<float*, 2>& channels) noexcept {
    channels = {block.left.data(), block.right.data()};
    return {channels.data(), channels.size(), block.size()};
}

} // namespace

RoomStage::RoomStage() : loader(loaderQueueLength) {}

void RoomStage::prepare(double sampleRateHz, int maximumBlockSize) {
    // A power of two, which is the grid that the head by transform works on anyway.
    sliceLength =
        static_cast<std::size_t>(juce::nextPowerOfTwo(std::clamp(maximumBlockSize, shortestSlice, longestSlice)));
    shortestTransformedRun = sliceLength / directRunsPerSlice;
    const juce::dsp::ProcessSpec spec{sampleRateHz, static_cast<juce::uint32>(sliceLength), 2};
    std::size_t longestDelay = 0, headReach = 0, headRestReach = 0, earlyRestReach = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Room& room = rooms[i];
        auto response = resampled(decodeResponse(RoomImpulseTable[i].resource), sampleRateHz);
        normalise(response);
        const auto bounds = partBoundsOf(response.getNumSamples());
        if (room.head == nullptr) {
            room.head = std::make_unique<Convolution>(headPartitioning, loader);
            for (auto& late : room.late)
                late.convolution = std::make_unique<Convolution>(latePartitioning, loader);
        }
        const auto earlyRest = stretchOf(response, bounds[1], bounds[2]);
        auto head = stretchOf(response, 0, bounds[1]);
        for (std::size_t side = 0; side < room.directHead.size(); ++side) {
            const int channel = std::min(static_cast<int>(side), head.getNumChannels() - 1);
            const std::span<const float> taps{head.getReadPointer(channel), static_cast<std::size_t>(bounds[1])};
            const auto startLength = std::min(taps.size(), headBlockSamples);
            room.directHead[side].setResponse(taps);
            room.directHeadStart[side].setResponse(taps.first(startLength));
            room.headRest[side].setResponse(headBlockSamples, taps.subspan(startLength));
            const int earlyChannel = std::min(static_cast<int>(side), earlyRest.getNumChannels() - 1);
            room.earlyRest[side].setResponse(partitionLength, {earlyRest.getReadPointer(earlyChannel),
                                                               static_cast<std::size_t>(bounds[2] - bounds[1])});
        }
        headReach = std::max(headReach, room.directHead[0].reach());
        headRestReach = std::max(headRestReach, room.headRest[0].reachInBlocks());
        earlyRestReach = std::max(earlyRestReach, room.earlyRest[0].reachInBlocks());
        load(*room.head, std::move(head), spec);
        for (std::size_t part = 0; part < room.late.size(); ++part) {
            LatePart& late = room.late[part];
            const auto [start, end] = std::pair{bounds[part + 2], bounds[part + 3]};
            load(*late.convolution, stretchOf(response, start, end), spec);
            late.inputDelay = static_cast<std::size_t>(std::max(start - partitionSamples, 0));
            late.isAhead = late.inputDelay >= sliceLength;
            late.isSilent = end <= start;
            longestDelay = std::max(longestDelay, late.inputDelay);
        }
    }
    // The direct way reads a head's length and a slice in one piece, and the head by transform catches up on up to a
    // head's length and two slices. The late parts read a slice. The rests of the head and of the early stretch read
    // windows of two blocks, and the early stretch's first window begins a partition before the input does.
    const std::size_t catchUpReach = headReach + 2 * sliceLength, windowReach = 3 * partitionLength + sliceLength;
    for (auto& side : inputHistory)
        side.resize(std::max({longestDelay, catchUpReach, windowReach}) + sliceLength,
                    std::max(headReach + sliceLength, windowReach));
    for (std::size_t side = 0; side < 2; ++side) {
        headRestInput[side].prepare(headBlockSamples, headRestReach);
        headRestSound[side].assign(headBlockSamples, 0.0f);
        earlyRestInput[side].prepare(partitionLength, earlyRestReach);
        earlyRestSound[side].assign(partitionLength, 0.0f);
    }
    partSound.setSize(2, static_cast<int>(sliceLength));
    aheadSound.setSize(2 * static_cast<int>(std::tuple_size_v<decltype(Room::late)>), static_cast<int>(sliceLength));
    reset();
}

void RoomStage::process(int roomIndex, StereoBlock block) noexcept {
    Room& room = rooms[juce::isPositiveAndBelow(roomIndex, roomCount) ? static_cast<std::size_t>(roomIndex) : 0];
    if (std::exchange(soundingRoom, &room) != &room)
        startFromSilence(room);
    for (std::size_t start = 0; start < block.size();) {
        const std::size_t length = std::min(sliceLength - slicePosition, block.size() - start);
        processChunk(room, block.subBlock(start, length));
        start += length;
    }
}

void RoomStage::startFromSilence(Room& room) noexcept {
    room.head->reset();
    for (auto& side : inputHistory)
        side.reset();
    slicePosition = headSamplesDue = 0;
    heardSamples = 0;
    for (auto& side : headRestInput)
        side.reset();
    headRestBlock = -1;
    shortRunsInBlock = 0;
    headRestIsReady = false;
    for (std::size_t side = 0; side < 2; ++side) {
        earlyRestInput[side].reset();
        room.earlyRest[side].reset();
    }
    earlyRestBlock = earlyRestAheadBlock = noBlock;
    partSound.clear();
    juce::dsp::AudioBlock<float> silence{partSound};
    for (std::size_t part = 0; part < room.late.size(); ++part) {
        // Fed some silence first, each late part comes to the end of a partition at its own point between the early
        // stretch's, so that no two multiply their long partitions in one call.
        Convolution& late = *room.late[part].convolution;
        late.reset();
        const auto lagSamples = static_cast<int>(partitionSamples * (part + 1) / (room.late.size() + 1));
        for (int fed = 0; fed < lagSamples; fed += static_cast<int>(sliceLength)) {
            auto slice = silence.getSubBlock(0, std::min(sliceLength, static_cast<std::size_t>(lagSamples - fed)));
            late.process(juce::dsp::ProcessContextReplacing{slice});
        }
    }
}

void RoomStage::processChunk(Room& room, StereoBlock chunk) noexcept {
    if (slicePosition == 0)
        convolveAhead(room);
    inputHistory[0].write(chunk.left);
    inputHistory[1].write(chunk.right);

    std::array<float*, 2> chunkChannels{}, partChannels{};
    auto chunkAudio = audioBlockOf(chunk, chunkChannels);
    if (chunk.size() >= shortestTransformedRun) {
        catchUpHead(room, chunk.size());
        room.head->process(juce::dsp::ProcessContextReplacing{chunkAudio});
    } else {
        convolveHeadDirectly(room, chunk);
        headSamplesDue += chunk.size();
    }
    addEarlyRest(room, chunk);

    for (std::size_t part = 0; part < room.late.size(); ++part) {
        const LatePart& late = room.late[part];
        if (late.isSilent)
            continue;
        if (late.isAhead) {
            const auto channel = static_cast<int>(2 * part);
            const auto start = static_cast<int>(slicePosition), count = static_cast<int>(chunk.size());
            juce::FloatVectorOperations::add(chunk.left.data(), aheadSound.getReadPointer(channel, start), count);
            juce::FloatVectorOperations::add(chunk.right.data(), aheadSound.getReadPointer(channel + 1, start), count);
            continue;
        }
        // To the chunk's start, `inputDelay` ago.
        const auto input = pastInput(late.inputDelay + chunk.size(), {{partSound.getWritePointer(0), chunk.size()},
                                                                      {partSound.getWritePointer(1), chunk.size()}});
        auto partAudio = audioBlockOf(input, partChannels);
        late.convolution->process(juce::dsp::ProcessContextReplacing{partAudio});
        chunkAudio += partAudio;
    }

    slicePosition += chunk.size();
    heardSamples += static_cast<std::int64_t>(chunk.size());
    if (slicePosition == sliceLength)
        slicePosition = 0;
}

void RoomStage::convolveAhead(Room& room) noexcept {
    std::array<float*, 2> channels{};
    for (std::size_t part = 0; part < room.late.size(); ++part) {
        const LatePart& late = room.late[part];
        if (!late.isAhead || late.isSilent)
            continue;
        const auto channel = static_cast<int>(2 * part);
        const auto input = pastInput(late.inputDelay, {{aheadSound.getWritePointer(channel), sliceLength},
                                                       {aheadSound.getWritePointer(channel + 1), sliceLength}});
        auto audio = audioBlockOf(input, channels);
        late.convolution->process(juce::dsp::ProcessContextReplacing{audio});
    }
}

void RoomStage::convolveHeadDirectly(Room& room, StereoBlock chunk) noexcept {
    constexpr auto blockLength = static_cast<std::int64_t>(headBlockSamples);
    const std::int64_t inputEnd = heardSamples + static_cast<std::int64_t>(chunk.size());
    for (std::size_t start = 0; start < chunk.size();) {
        const std::int64_t position = heardSamples + static_cast<std::int64_t>(start);
        const auto offset = static_cast<std::size_t>(position % blockLength);
        const std::size_t count = std::min(chunk.size() - start, headBlockSamples - offset);
        const std::size_t newer = chunk.size() - start; // How far the piece starts from the end of the input.
        const bool restIsReady = headRestIsReadyFor(room, position / blockLength, inputEnd);
        for (std::size_t side = 0; side < inputHistory.size(); ++side) {
            const auto piece = (side == 0 ? chunk.left : chunk.right).subspan(start, count);
            const DirectConvolution& direct = restIsReady ? room.directHeadStart[side] : room.directHead[side];
            direct.process(inputHistory[side].past(direct.reach() + newer), piece);
            if (restIsReady)
                juce::FloatVectorOperations::add(piece.data(), headRestSound[side].data() + offset,
                                                 static_cast<int>(count));
        }
        start += count;
    }
}

bool RoomStage::headRestIsReadyFor(Room& room, std::int64_t block, std::int64_t inputEnd) noexcept {
    if (block != headRestBlock) {
        const bool blockBeforeWasShort = block == headRestBlock + 1 && shortRunsInBlock >= shortRunsForHeadRest;
        headRestBlock = block;
        shortRunsInBlock = 0;
        headRestIsReady = blockBeforeWasShort;
        if (headRestIsReady)
            workOutHeadRest(room, block, inputEnd);
    }
    ++shortRunsInBlock;
    return headRestIsReady;
}

void RoomStage::workOutHeadRest(Room& room, std::int64_t block, std::int64_t inputEnd) noexcept {
    constexpr auto blockLength = static_cast<std::int64_t>(headBlockSamples);
    const std::int64_t oldestWindow = block + 1 - static_cast<std::int64_t>(room.headRest[0].reachInBlocks());
    for (std::size_t side = 0; side < inputHistory.size(); ++side) {
        auto& input = headRestInput[side];
        // The windows of the blocks since the last run of a few samples; before the start there was silence.
        for (std::int64_t window = std::max(oldestWindow, input.newest() + 1); window <= block; ++window)
            input.take(window,
                       inputHistory[side].past(static_cast<std::size_t>(inputEnd - (window - 2) * blockLength)));
        room.headRest[side].convolve(input, block, headRestSound[side]);
    }
}

void RoomStage::addEarlyRest(Room& room, StereoBlock chunk) noexcept {
    constexpr auto blockLength = static_cast<std::int64_t>(partitionLength);
    const std::int64_t inputEnd = heardSamples + static_cast<std::int64_t>(chunk.size());
    for (std::size_t start = 0; start < chunk.size();) {
        // On a grid of its own, away from the points where the late parts multiply their partitions.
        const std::int64_t position = heardSamples + static_cast<std::int64_t>(start) - earlyRestPhase;
        const std::int64_t block = (position >= 0 ? position : position - blockLength + 1) / blockLength;
        const auto offset = static_cast<std::size_t>(position - block * blockLength);
        const std::size_t count = std::min(chunk.size() - start, partitionLength - offset);
        for (std::size_t side = 0; side < inputHistory.size(); ++side) {
            if (block != earlyRestBlock) {
                // Every partition is heard from its first sample on, so every window is taken, in turn.
                const std::int64_t windowStart = (block - 2) * blockLength + earlyRestPhase;
                earlyRestInput[side].take(block,
                                          inputHistory[side].past(static_cast<std::size_t>(inputEnd - windowStart)));
                room.earlyRest[side].convolve(earlyRestInput[side], block, earlyRestSound[side]);
            }
            juce::FloatVectorOperations::add((side == 0 ? chunk.left : chunk.right).data() + start,
                                             earlyRestSound[side].data() + offset, static_cast<int>(count));
            // Half of the next partition's work, once half of this one has passed, so that no call does all of it.
            if (offset >= partitionLength / 2 && earlyRestAheadBlock != block + 1)
                room.earlyRest[side].convolveAhead(earlyRestInput[side], block + 1);
        }
        if (offset >= partitionLength / 2)
            earlyRestAheadBlock = block + 1;
        earlyRestBlock = block;
        start += count;
    }
}

void RoomStage::catchUpHead(Room& room, std::size_t newerSamples) noexcept {
    if (headSamplesDue == 0)
        return;
    // Input that lies further back than the head reaches is no use to it, and after as much silence it is as good as
    // new: a head that has been spared that much starts afresh, a whole number of slices and this one's start back.
    std::size_t due = headSamplesDue;
    if (const std::size_t reach = room.directHead[0].reach(); due > reach + sliceLength) {
        room.head->reset();
        const std::size_t slicesBack = (std::max(reach, slicePosition) - slicePosition + sliceLength - 1) / sliceLength;
        due = slicesBack * sliceLength + slicePosition;
    }
    headSamplesDue = 0;

    // In pieces that keep to the grid of slices, as the head by transform is fed otherwise.
    std::array<float*, 2> channels{};
    for (std::size_t gridPosition = (slicePosition + sliceLength - due % sliceLength) % sliceLength; due > 0;) {
        const std::size_t count = std::min(due, sliceLength - gridPosition);
        const auto input = pastInput(due + newerSamples,
                                     {{partSound.getWritePointer(0), count}, {partSound.getWritePointer(1), count}});
        auto audio = audioBlockOf(input, channels);
        room.head->process(juce::dsp::ProcessContextReplacing{audio}); // Heard already, by the direct way.
        due -= count;
        gridPosition = 0;
    }
}

StereoBlock RoomStage::pastInput(std::size_t lookBack, StereoBlock into) const noexcept {
    std::copy_n(inputHistory[0].past(lookBack), into.size(), into.left.data());
    std::copy_n(inputHistory[1].past(lookBack), into.size(), into.right.data());
    return into;
}

} // namespace vispel
