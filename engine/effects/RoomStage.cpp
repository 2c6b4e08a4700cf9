#include "engine/effects/RoomStage.h"

#include "resources/EmbeddedResources.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

namespace vispel {
namespace {

using juce::dsp::Convolution;

// The start of a response is convolved at every call, for zero latency; the rest in long and far cheaper partitions,
// each of which is multiplied with the input once a partition's length of it has come.
constexpr int partitionSamples = 1024;
constexpr Convolution::NonUniform earlyPartitioning{.headSizeInSamples = partitionSamples};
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

/// Where each part of a response begins, and where the last ends. The long partitions are shared out evenly. A stretch
/// of n samples makes n / partitionSamples + 1 partitions, so each but the last ends a sample short of a whole number.
template <std::size_t partCount>
std::array<int, partCount + 1> partBoundsOf(int responseLength) {
    const int longPartitions = std::max(responseLength - partitionSamples, 0) / partitionSamples + 1;
    std::array<int, partCount + 1> bounds{};
    for (std::size_t part = 0; part + 1 < partCount; ++part) {
        const int share = longPartitions / static_cast<int>(partCount) +
                          (static_cast<int>(part) < longPartitions % static_cast<int>(partCount) ? 1 : 0);
        const int length = (part == 0 ? partitionSamples : 0) + share * partitionSamples - 1;
        bounds[part + 1] = std::min(responseLength, bounds[part] + std::max(length, 0));
    }
    bounds[partCount] = responseLength;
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
    sliceLength = static_cast<std::size_t>(std::clamp(maximumBlockSize, shortestSlice, longestSlice));
    const juce::dsp::ProcessSpec spec{sampleRateHz, static_cast<juce::uint32>(sliceLength), 2};
    std::size_t longestDelay = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Room& room = rooms[i];
        auto response = resampled(decodeResponse(RoomImpulseTable[i].resource), sampleRateHz);
        normalise(response);
        const auto bounds = partBoundsOf<std::tuple_size_v<decltype(room.late)> + 1>(response.getNumSamples());
        if (room.early == nullptr) {
            room.early = std::make_unique<Convolution>(earlyPartitioning, loader);
            for (auto& late : room.late)
                late.convolution = std::make_unique<Convolution>(latePartitioning, loader);
        }
        load(*room.early, stretchOf(response, 0, bounds[1]), spec);
        for (std::size_t part = 0; part < room.late.size(); ++part) {
            LatePart& late = room.late[part];
            load(*late.convolution, stretchOf(response, bounds[part + 1], bounds[part + 2]), spec);
            late.inputDelay = static_cast<std::size_t>(std::max(bounds[part + 1] - partitionSamples, 0));
            longestDelay = std::max(longestDelay, late.inputDelay);
        }
    }
    for (auto& side : inputHistory)
        side.resize(longestDelay + sliceLength, sliceLength);
    lateSound.setSize(2, static_cast<int>(sliceLength));
    reset();
}

void RoomStage::process(int roomIndex, StereoBlock block) noexcept {
    Room& room = rooms[juce::isPositiveAndBelow(roomIndex, roomCount) ? static_cast<std::size_t>(roomIndex) : 0];
    if (std::exchange(soundingRoom, &room) != &room)
        startFromSilence(room);
    for (std::size_t start = 0; start < block.size(); start += sliceLength)
        processSlice(room, block.subBlock(start, std::min(sliceLength, block.size() - start)));
}

void RoomStage::startFromSilence(Room& room) noexcept {
    room.early->reset();
    for (auto& side : inputHistory)
        side.reset();
    lateSound.clear();
    juce::dsp::AudioBlock<float> silence{lateSound};
    for (std::size_t part = 0; part < room.late.size(); ++part) {
        // Fed some silence first, each late part comes to the end of a partition at its own point between the early
        // part's, so that no two multiply their long partitions in one call.
        Convolution& late = *room.late[part].convolution;
        late.reset();
        const auto lagSamples = static_cast<int>(partitionSamples * (part + 1) / (room.late.size() + 1));
        for (int fed = 0; fed < lagSamples; fed += static_cast<int>(sliceLength)) {
            auto slice = silence.getSubBlock(0, std::min(sliceLength, static_cast<std::size_t>(lagSamples - fed)));
            late.process(juce::dsp::ProcessContextReplacing{slice});
        }
    }
}

void RoomStage::processSlice(Room& room, StereoBlock slice) noexcept {
    inputHistory[0].write(slice.left);
    inputHistory[1].write(slice.right);
    std::array<float*, 2> sliceChannels{}, lateChannels{};
    auto sliceAudio = audioBlockOf(slice, sliceChannels);
    const StereoBlock lateSlice{{lateSound.getWritePointer(0), slice.size()},
                                {lateSound.getWritePointer(1), slice.size()}};
    auto lateAudio = audioBlockOf(lateSlice, lateChannels);

    room.early->process(juce::dsp::ProcessContextReplacing{sliceAudio});
    for (const LatePart& late : room.late) {
        const std::size_t lookBack = late.inputDelay + slice.size(); // To the slice's start, `inputDelay` ago.
        std::copy_n(inputHistory[0].past(lookBack), slice.size(), lateSlice.left.data());
        std::copy_n(inputHistory[1].past(lookBack), slice.size(), lateSlice.right.data());
        late.convolution->process(juce::dsp::ProcessContextReplacing{lateAudio});
        sliceAudio += lateAudio;
    }
}

} // namespace vispel
