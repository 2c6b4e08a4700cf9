/*
 * Feeds impulses, noise and silence to a stage that convolves its input with a room's response,
 * and compares the result with the room's own file or with a JUCE convolution. The stage is
 * prepared with a rate and an announced block length; after that the room is an argument of
 * `process`, so changing rooms takes only a call with another index. The output replaces the input
 * in the same block.
 */
#include "engine/effects/RoomStage.h"
#include "resources/EmbeddedResources.h"
#include "tests/engine/effects/StereoSignal.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace vispel {
namespace {

using test::StereoSignal;

// About 0.57 s at 44.1 kHz. A longer room would be cut on both sides of the comparison and its end
// would go unchecked.
constexpr std::size_t longerThanAnyRoom = 25000;

/// The room's file, with the louder side brought to an energy of 1/64.
StereoSignal normalisedResponse(std::size_t room) {
    auto response = StereoSignal::fromWav(EmbeddedResources::getNamedResource(RoomImpulseTable[room].resource));
    const auto energyOf = [](const auto& side) {
        return std::inner_product(side.begin(), side.end(), side.begin(), 0.0);
    };
    // One gain for both sides keeps their balance. With energies of 4 and 1 it is 0.125 / 2 =
    // 0.0625, which leaves 1/64 and 1/256.
    const double gain = 0.125 / std::sqrt(std::max(energyOf(response.left), energyOf(response.right)));
    for (auto* side : {&response.left, &response.right}) {
        juce::FloatVectorOperations::multiply(side->data(), static_cast<float>(gain), side->size());
        // Pads with zeros to the length of the rendered signal, since `distanceTo` throws if the
        // other signal is shorter.
        side->resize(longerThanAnyRoom);
    }
    return response;
}

double energyAfterSilentBlock(RoomStage& stage, int room) {
    StereoSignal signal{4096};
    stage.process(room, signal.block());
    return signal.energy();
}

void excite(RoomStage& stage, int room) {
    stage.process(room, StereoSignal::noise(3000).block());
}

TEST(RoomStage, AnswersAnImpulseWithEachRoomAtOnceInBlocksOfAnyLength) {
    for (const int announced : {1, 100, 2048}) {
        RoomStage stage;
        stage.prepare(44100, announced);
        for (int room = 0; room < RoomStage::roomCount; ++room) {
            auto signal = StereoSignal::impulse(longerThanAnyRoom);
            // The impulse fills the first block alone, right after the change of room, so a room
            // that came in late would show. The block of 2048 also exceeds two of the announced
            // lengths.
            signal.processInBlocks({1, 0, 63, 2048, 500}, [&](StereoBlock block) { stage.process(room, block); });
            EXPECT_LT(signal.distanceTo(normalisedResponse(static_cast<std::size_t>(room))), 1e-5)
                << "room " << room << ", announced " << announced;
        }
    }
}

TEST(RoomStage, KeepsItsLengthInSecondsAtAnotherRate) {
    RoomStage stage;
    stage.prepare(44100, 512);
    stage.prepare(88200, 512);
    auto signal = StereoSignal::impulse(2 * longerThanAnyRoom);
    stage.process(4, signal.block());

    const auto original = normalisedResponse(4);
    // Sample 5000 at 44.1 kHz and sample 10000 at 88.2 kHz are the same moment, 0.113 s. The share
    // of energy after it does not depend on gain, but would drop if the response ran twice as
    // fast.
    const double lateShare = original.energy(5000) / original.energy();
    EXPECT_NEAR(signal.energy(10000) / signal.energy(), lateShare, 0.15 * lateShare);
}

// One stereo convolution of the whole response, by JUCE alone.
TEST(RoomStage, SoundsAsOneStereoConvolutionAtAnyRateAndBlockSize) {
    constexpr std::size_t length = 60000; // Past the end of the room at 96 kHz.
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const int announced : {64, 512}) {
            RoomStage stage;
            stage.prepare(rate, announced);
            constexpr int room = 4; // The longest.
            juce::dsp::Convolution reference{juce::dsp::Convolution::NonUniform{2048}};
            const auto wav = EmbeddedResources::getNamedResource(RoomImpulseTable[room].resource);
            reference.loadImpulseResponse(wav.data(), wav.size(), juce::dsp::Convolution::Stereo::yes,
                                          juce::dsp::Convolution::Trim::no, 0, juce::dsp::Convolution::Normalise::yes);
            reference.prepare({rate, static_cast<juce::uint32>(announced), 2});

            auto theirs = StereoSignal::noise(length);
            theirs.processInBlocks({static_cast<std::size_t>(announced)}, [&](StereoBlock block) {
                std::array channels{block.left.data(), block.right.data()};
                juce::dsp::AudioBlock<float> audio{channels.data(), 2, block.size()};
                reference.process(juce::dsp::ProcessContextReplacing<float>{audio});
            });

            // Blocks of a few samples at a time come in runs of every length, and alone among long ones.
            const auto announcedLength = static_cast<std::size_t>(announced);
            std::vector<std::size_t> longRunOfSingles(1500, 1);
            longRunOfSingles.push_back(3 * announcedLength);
            // And as hosts split them at automation points and loop ends: the pieces fall anywhere in a slice.
            std::vector<std::size_t> splitAtRandom;
            juce::Random random{3};
            for (std::size_t start = 0; start < length; start += announcedLength) {
                // The end of the range is excluded, so `first` lies between 1 and `announced` - 1
                // and neither piece is empty. Each pair adds up to one announced block.
                const auto first = static_cast<std::size_t>(random.nextInt({1, announced}));
                splitAtRandom.insert(splitAtRandom.end(), {first, announcedLength - first});
            }
            // Some patterns keep step with the announced length and others drift: 5 + 3 + 1 + 2 +
            // (64 - 11) make 64, then three single samples shift the next round by 3.
            const std::vector<std::size_t> lengths[] = {{announcedLength, 1, 37, 3 * announcedLength},
                                                        {1},
                                                        {1, 1, 1, 1, 1, 7, 2, 1, 3, 1, 1, 60},
                                                        {5, 3, 1, 2, announcedLength - 11, 1, 1, 1},
                                                        longRunOfSingles,
                                                        {announcedLength - 1, announcedLength},
                                                        {1, announcedLength / 2},
                                                        {17, 495},
                                                        splitAtRandom};
            for (const auto& pattern : lengths) {
                stage.reset();
                auto ours = StereoSignal::noise(length);
                ours.processInBlocks(pattern, [&](StereoBlock block) { stage.process(room, block); });
                EXPECT_LT(ours.distanceTo(theirs), 1e-5)
                    << rate << " Hz, announced " << announced << ", " << pattern.size() << " blocks in turn";
            }
        }
}

TEST(RoomStage, ARoomThatIsChosenAgainOrResetStartsFromSilence) {
    RoomStage stage;
    stage.prepare(48000, 512);

    excite(stage, 0);
    EXPECT_GT(energyAfterSilentBlock(stage, RoomStage::roomCount), 0) << "An index outside the table is room 0 too";
    // Room 0 was sounding one block ago, so the change has to drop its tail, and coming back to it
    // must not revive it.
    EXPECT_EQ(energyAfterSilentBlock(stage, 3), 0);
    EXPECT_EQ(energyAfterSilentBlock(stage, 0), 0);

    excite(stage, 0);
    stage.reset();
    EXPECT_EQ(energyAfterSilentBlock(stage, 0), 0);
}

TEST(RoomStageThreads, ChangesRoomsFasterThanTheLoaderEmptiesItsQueue) {
    RoomStage stage;
    stage.prepare(48000, 64);
    // These calls come from another thread than `prepare`, each for another room than the last.
    // Joining at once keeps the check below from running beside them.
    std::thread{[&] {
        for (int block = 0; block < 200; ++block)
            stage.process(block % RoomStage::roomCount, StereoSignal::noise(64).block());
    }}.join();
    EXPECT_EQ(energyAfterSilentBlock(stage, 0), 0);
}

} // namespace
} // namespace vispel
