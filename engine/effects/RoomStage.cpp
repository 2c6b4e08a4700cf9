#include "engine/effects/RoomStage.h"

#include "resources/EmbeddedResources.h"

#include <algorithm>
#include <utility>

namespace vispel {
namespace {

using juce::dsp::Convolution;

// The start of a response is convolved at every call, for zero latency; the rest in long and far cheaper partitions.
constexpr Convolution::NonUniform partitioning{.headSizeInSamples = 2048};

// Every call costs a transform of the announced length, however short the block is, so long blocks are fed in slices.
constexpr int shortestSlice = 64, longestSlice = 512;

// Room for the loads. A reset posts to the loader too, but only an empty message, which may be dropped.
constexpr int loaderQueueLength = 32;

std::unique_ptr<Convolution> loadRoom(const char* resourceName, juce::dsp::ConvolutionMessageQueue& loader) {
    constexpr std::size_t wholeResponse = 0;
    const auto wav = EmbeddedResources::getNamedResource(resourceName);
    auto room = std::make_unique<Convolution>(partitioning, loader);
    room->loadImpulseResponse(wav.data(), wav.size(), Convolution::Stereo::yes, Convolution::Trim::no, wholeResponse,
                              Convolution::Normalise::yes);
    return room;
}

} // namespace

RoomStage::RoomStage() : loader(loaderQueueLength) {}

void RoomStage::prepare(double sampleRateHz, int maximumBlockSize) {
    sliceLength = static_cast<std::size_t>(std::clamp(maximumBlockSize, shortestSlice, longestSlice));
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        // JUCE lays a response out for a guessed rate first. Taken one by one, all nine guesses share their memory.
        if (rooms[i] == nullptr)
            rooms[i] = loadRoom(RoomImpulseTable[i], loader);
        rooms[i]->prepare({sampleRateHz, static_cast<juce::uint32>(sliceLength), 2});
    }
    reset();
}

void RoomStage::process(int roomIndex, StereoBlock block) noexcept {
    Convolution& room =
        *rooms[juce::isPositiveAndBelow(roomIndex, roomCount) ? static_cast<std::size_t>(roomIndex) : 0];
    if (std::exchange(soundingRoom, &room) != &room)
        room.reset();

    const std::array channels{block.left.data(), block.right.data()};
    for (std::size_t start = 0; start < block.size(); start += sliceLength) {
        juce::dsp::AudioBlock<float> slice{channels.data(), channels.size(), start,
                                           std::min(sliceLength, block.size() - start)};
        room.process(juce::dsp::ProcessContextReplacing{slice});
    }
}

} // namespace vispel
