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
constexpr int partitionSamples = static_cast<int>(PartitionAheadStretch::partitionLength);
constexpr Convolution::Latency latePartitioning{.latencyInSamples = partitionSamples};

// Every call costs a transform of the announced length, however short the block is, so long blocks are fed in slices.
constexpr int shortestSlice = 64, longestSlice = 512;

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

RoomStage::RoomStage() : loader(loaderQueueLength) {
    rooms.reserve(roomCount);
    for (int room = 0; room < roomCount; ++room)
        rooms.emplace_back(loader, headRestInput, earlyRestInput);
}

void RoomStage::prepare(double sampleRateHz, int maximumBlockSize) {
    // A power of two, which is the grid that JUCE's convolution of the head works on anyway.
    sliceLength =
        static_cast<std::size_t>(juce::nextPowerOfTwo(std::clamp(maximumBlockSize, shortestSlice, longestSlice)));
    const juce::dsp::ProcessSpec spec{sampleRateHz, static_cast<juce::uint32>(sliceLength), 2};
    std::size_t longestDelay = 0, headReach = 0, headExtraReach = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Room& room = rooms[i];
        auto response = resampled(decodeResponse(RoomImpulseTable[i].resource), sampleRateHz);
        normalise(response);
        const auto bounds = partBoundsOf(response.getNumSamples());
        if (room.late[0].convolution == nullptr)
            for (auto& late : room.late)
                late.convolution = std::make_unique<Convolution>(latePartitioning, loader);
        room.earlyRest.prepare(stretchOf(response, bounds[1], bounds[2]));
        room.head.prepare(stretchOf(response, 0, bounds[1]), spec);
        headReach = std::max(headReach, room.head.historyReach());
        headExtraReach = std::max(headExtraReach, room.head.historyExtraReach());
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
    // The late parts read a slice from their delays back; the head and the rest of the early stretch say how far back
    // they read.
    const std::size_t earlyRestReach = PartitionAheadStretch::historyReach(sliceLength);
    for (auto& side : inputHistory)
        side.resize(std::max({longestDelay, headReach, earlyRestReach}) + sliceLength,
                    std::max(headExtraReach, earlyRestReach));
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
    room.head.reset();
    room.earlyRest.reset();
    for (auto& side : inputHistory)
        side.reset();
    slicePosition = 0;
    heardSamples = 0;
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

    room.head.process(chunk, inputHistory, heardSamples, slicePosition);
    room.earlyRest.process(chunk, inputHistory, heardSamples);

    std::array<float*, 2> chunkChannels{}, partChannels{};
    auto chunkAudio = audioBlockOf(chunk, chunkChannels);
    for (std::size_t part = 0; part < room.late.size(); ++part) {
        const LatePart& late = room.late[part];
        if (late.isSilent)
            continue;
        if (late.isAhead) {
            const auto channel = static_cast<int>(2 * part);
            const auto start = static_cast<int>(slicePosition);
            addSamples(chunk.left, aheadSound.getReadPointer(channel, start));
            addSamples(chunk.right, aheadSound.getReadPointer(channel + 1, start));
            continue;
        }
        // To the chunk's start, `inputDelay` ago.
        const auto input =
            copyPast(inputHistory, late.inputDelay + chunk.size(),
                     {{partSound.getWritePointer(0), chunk.size()}, {partSound.getWritePointer(1), chunk.size()}});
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
        const auto input = copyPast(inputHistory, late.inputDelay,
                                    {{aheadSound.getWritePointer(channel), sliceLength},
                                     {aheadSound.getWritePointer(channel + 1), sliceLength}});
        auto audio = audioBlockOf(input, channels);
        late.convolution->process(juce::dsp::ProcessContextReplacing{audio});
    }
}

} // namespace vispel
