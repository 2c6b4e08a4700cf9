/*
 * Checks the resources built into the program: the reverb characters and icon by size, the lookup
 * by names that must fail, and the room impulses by their sound. The rooms are decoded to stereo
 * and judged by the energy left after a given frame.
 */
#include "engine/effects/ReverbCharacter.h"
#include "engine/effects/RoomStage.h"
#include "resources/EmbeddedResources.h"
#include "tests/engine/effects/StereoSignal.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace vispel {
namespace {

/// The level of the 10 ms around `centre`, over both channels, against the loudest 10 ms of the room, in dB.
double levelAroundDb(const test::StereoSignal& room, std::size_t centre) {
    constexpr std::size_t window = 441;
    const auto powerOf = [&room](std::size_t start) {
        // Energy runs from a frame to the end, so the difference of two gives one window.
        return room.energy(start) - room.energy(std::min(start + window, room.size()));
    };
    double loudest = 0;
    for (std::size_t start = 0; start + window <= room.size(); start += window / 4)
        loudest = std::max(loudest, powerOf(start));
    return 10 * std::log10(powerOf(centre - window / 2) / loudest);
}

TEST(EmbeddedResources, HoldsTheCharactersAndTheIconAndAnswersToNoOtherName) {
    for (const LabelledResource& character : ReverbCharacterTable)
        EXPECT_EQ(EmbeddedResources::getNamedResource(character.resource).size(), 108u) << character.resource;

    const auto png = EmbeddedResources::getNamedResource("vispel_icon_png");
    EXPECT_EQ(juce::ImageFileFormat::loadFrom(png.data(), png.size()).getBounds(), juce::Rectangle(1024, 1024));

    // Made to collide with a real name's hash, so the lookup must compare the text as well.
    constexpr const char* sameHashAsStudio = "Studio_wbW";
    for (const char* name : {"studio_wav", "Studio.wav", "", sameHashAsStudio})
        EXPECT_TRUE(EmbeddedResources::getNamedResource(name).empty()) << name;
    EXPECT_TRUE(EmbeddedResources::getNamedResource(nullptr).empty());
}

TEST(EmbeddedResources, EachRoomHasItsLengthAndClarityAndEndsInSilence) {
    // In the order of RoomImpulseTable.
    const struct {
        std::size_t frames;
        double clarityDb;
    } expected[RoomStage::roomCount] = {{16685, 14}, {18499, 13}, {12874, 22}, {20384, 3}, {24654, 6},
                                        {17064, 9},  {10792, 8},  {12352, 0},  {21704, 6}};
    for (std::size_t i = 0; i < RoomImpulseTable.size(); ++i) {
        SCOPED_TRACE(RoomImpulseTable[i].resource);
        const auto room =
            test::StereoSignal::fromWav(EmbeddedResources::getNamedResource(RoomImpulseTable[i].resource));
        ASSERT_EQ(room.size(), expected[i].frames);

        const double after50Ms = room.energy(2205);
        // Total over late energy, less 1, is early over late, split at 50 ms, which is 2205 frames
        // at 44.1 kHz.
        EXPECT_NEAR(10 * std::log10(room.energy() / after50Ms - 1), expected[i].clarityDb, 1);
        // The last millisecond holds less than a millionth of the energy.
        EXPECT_LT(room.energy(room.size() - 44) / room.energy(), 1e-6);
        // Its length is fixed, so the tail must be shaped to die away within it, or the room is heard to be cut off.
        EXPECT_LT(levelAroundDb(room, room.size() - 882), -45);
        EXPECT_NE(room.left, room.right);
    }
}

} // namespace
} // namespace vispel
