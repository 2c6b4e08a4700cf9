/*
 * Holds the sampler to PlainSampler over long random runs, then pins single rules with small
 * recordings whose output can be worked out by hand: offsets and ends, chokes, the choice of
 * variants, and input that must stay silent. Entries go in through add and are heard through
 * render, which turns samples back into 16-bit values. Most tests use steady recordings, so that a
 * value names its recording.
 */
#include "engine/sampler/QSSampler.h"
#include "tests/engine/sampler/PlainSampler.h"

#include <gmock/gmock.h>

#include <set>

namespace vispel::test {
namespace {

using testing::ElementsAre;

struct QSSamplerTest : testing::Test {
    void add(int keySet, juce::MemoryBlock entry, bool packed = false, int lowest = 0, int highest = 127) {
        // The deque keeps each block at its address while more are added, so the bytes handed to
        // the sampler stay where they are.
        const Bytes bytes = asBytes(entries.emplace_back(std::move(entry)));
        sampler.registerSample(packed ? sampler.addPackedSample(bytes) : sampler.addWavSample(bytes), keySet, lowest,
                               highest);
    }

    Pcm render(int count) {
        Pcm pcm;
        for (const float sample : sampler.render(count))
            pcm.push_back(static_cast<std::int16_t>(toPcmValue(sample)));
        return pcm;
    }

    /// The first value of each note, played one after the other.
    Pcm playInTurn(int keySet, const std::vector<int>& velocities) {
        Pcm heard;
        for (const int velocity : velocities) {
            sampler.noteOn(keySet, 0, velocity, 1, 1);
            // 16 samples outlast a recording of 8 frames, so each note has ended before the next
            // one starts.
            heard.push_back(render(16)[0]);
        }
        return heard;
    }

    Pcm playInTurn(int keySet, int count) {
        return playInTurn(keySet, std::vector(static_cast<std::size_t>(count), 100));
    }

    std::deque<juce::MemoryBlock> entries;
    QSSampler sampler;
};

TEST_F(QSSamplerTest, SoundsLikeThePlainModelAtEveryRatePitchAndBlockSize) {
    juce::Random random(2);
    PlainSampler model;
    const std::vector<ChokeEntry> chokeLists[] = {
        {{1, 0.01f, 1, 0}}, {{2, 0.002f, 0.4f, 0.8f}, {2, 0, 0.1f, 0}}, {{1, 0, 1, 0}, {2, 0.03f, -0.5f, 0}}};
    // The lengths come in pairs, one for a WAV entry and one for a packed entry with the same
    // channel count. They run from the shortest playable sample to several thousand frames, some
    // of them one frame apart.
    for (const int frames : {2, 2, 257, 256, 513, 514, 3000, 3001, 9000, 9001, 20000, 20001}) {
        const int k = static_cast<int>(model.keySets.size()), channels = 1 + k / 2 % 2;
        auto& set = model.keySets.emplace_back(
            PlainSampler::KeySet{noiseOfAllWidths(frames * channels, random), channels, k % 2 == 1, k % 5, {}});
        // Key sets 3, 7 and 11 take the three lists in turn. Sets 7 and 11 belong to groups 2 and
        // 1, which their own lists name, so they choke themselves as well.
        if (k % 4 == 3)
            set.chokes = chokeLists[k / 4];
        add(k, set.packed ? content::encodePackedPcm(set.pcm, channels, 24) : content::encodeWav(set.pcm, channels),
            set.packed);
        sampler.setKeySetGroupAndChokes(k, set.group, set.chokes);
    }

    for (const float rate : {44100.0f, 48000.0f, 192000.0f}) {
        sampler.prepare(rate);
        // Starts the model afresh at the new rate and keeps just the recordings, so prepare must
        // likewise leave no voice sounding.
        model = {.rate = rate, .keySets = model.keySets};
        bool poolWasFull = false;
        for (int block = 0; block < 400; ++block) {
            // The length may be 0. Such a block gets no notes, because there is no offset to draw
            // from an empty range.
            const int length = random.nextInt(block % 3 == 0 ? 6 : 700);
            // Up to six notes a block crowd the voices at first; after block 250 there is at most
            // one, which gives them time to run out.
            for (int notes = random.nextInt(block < 250 ? 7 : 2); notes > 0 && length > 0; --notes) {
                const int keySet = random.nextInt(12), offset = random.nextBool() ? 0 : random.nextInt(length);
                const int velocity = random.nextInt(128);
                // Half the notes keep a pitch of exactly 1, which at 44.1 kHz makes a step of one
                // whole frame.
                const float gain = random.nextFloat(), pitch = random.nextBool() ? 1 : 0.5f + random.nextFloat();
                sampler.noteOn(keySet, offset, velocity, gain, pitch);
                model.noteOn(static_cast<std::size_t>(keySet), offset, velocity, gain, pitch);
            }
            // Looked at before rendering, while voices that end within this block still count.
            poolWasFull |=
                std::all_of(model.voices.begin(), model.voices.end(), [](auto& voice) { return voice.active; });

            for (const float sample : sampler.render(length))
                ASSERT_NEAR(sample, model.nextSample(), 2e-6) << rate << " Hz, block " << block;
            // Both sides are set back to 0 when read, so each block is compared by its own peaks.
            for (std::size_t i = 0; i < model.peaks.size(); ++i)
                ASSERT_NEAR(sampler.keySetPeaks[i].exchange(0), std::exchange(model.peaks[i], 0.0f), 1e-6) << block;
        }
        EXPECT_TRUE(poolWasFull) << "No voice was ever stolen at " << rate;
    }
}

TEST_F(QSSamplerTest, PlaysFromItsOffsetToTheLastFrameButOne) {
    const Pcm pcm{100, 200, 400, 800};
    add(0, content::encodeWav(pcm));
    add(1, content::encodePackedPcm(pcm), true);
    for (const int keySet : {0, 1}) {
        // At half gain 100, 200 and 400 become 50, 100 and 200. A duplicate that sounded would
        // double them, and the final 800 is not reached.
        sampler.noteOn(keySet, 2, 64, 0.5f, 1);
        sampler.noteOn(keySet, 2, 64, 0.5f, 1); // A duplicate.
        EXPECT_THAT(render(7), ElementsAre(0, 0, 50, 100, 200, 0, 0));
    }

    // Half steps put a mean between neighbours, and the last value is (400 + 800) / 2 = 600.
    sampler.noteOn(0, 0, 64, 1, 0.5f);
    EXPECT_THAT(render(7), ElementsAre(100, 150, 200, 300, 400, 600, 0));
    // A packed sample starts half a step earlier, between silence and its first frame, so 50 comes
    // first and 600 is not reached.
    sampler.noteOn(1, 0, 64, 1, 0.5f);
    EXPECT_THAT(render(7), ElementsAre(50, 100, 150, 200, 300, 400, 0));
}

TEST_F(QSSamplerTest, AChokeFadesItsGroupFromTheNotesOffsetOn) {
    // 4.5 samples are cut to 4, so a full choke takes off a quarter of the level with each sample.
    const ChokeEntry overFourSamples{7, 4.5f / 44100, 1, 0};
    add(0, steadyWav(1000, 100));
    // Its recording is silent, so all that can be heard of this note is its choke.
    add(1, steadyWav(0));
    sampler.setKeySetGroupAndChokes(0, 7, {});
    const auto chokeAtThree = [&](int keySet, std::size_t chokeCount) {
        sampler.setChokeData(keySet, std::vector(chokeCount, overFourSamples));
        sampler.stopAllVoices();
        sampler.noteOn(0, 0, 127, 1, 1);
        sampler.noteOn(keySet, 3, 127, 1, 1);
        return render(8);
    };
    EXPECT_THAT(chokeAtThree(1, 1), ElementsAre(1000, 1000, 1000, 750, 500, 250, 0, 0));
    // Two full chokes aim at -1 over the same four samples, which doubles the step: 500, then 0.
    EXPECT_THAT(chokeAtThree(1, 2), ElementsAre(1000, 1000, 1000, 500, 0, 0, 0, 0));
    EXPECT_EQ(chokeAtThree(2, 1), Pcm(8, 1000)) << "A key set without a sample chokes nothing";

    testing::internal::CaptureStdout();
    // A list that is too long is dropped as a whole, and the two chokes set before it are gone as
    // well.
    EXPECT_EQ(chokeAtThree(1, 5), Pcm(8, 1000));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "QSSampler::setChokeData -> MORE CHOKES THAN MAX! SKIPPING\n");
}

TEST_F(QSSamplerTest, VariantsComeInTurnOrAtRandomButNeverTwiceInARow) {
    for (int value = 0; value < 17; ++value) {
        if (value < 3)
            add(0, steadyWav(value));
        add(1, steadyWav(value));
    }
    sampler.setPlayMode(0, PlayMode::roundRobin);
    // The turn starts at the second variant, not the first.
    EXPECT_THAT(playInTurn(0, 5), ElementsAre(1, 2, 0, 1, 2));

    const Pcm heard = playInTurn(1, 1000);
    EXPECT_EQ(std::adjacent_find(heard.begin(), heard.end()), heard.end());
    // Two rounds in the same order would mean a fixed cycle and not a random choice.
    EXPECT_NE(Pcm(heard.begin(), heard.begin() + 16), Pcm(heard.begin() + 16, heard.begin() + 32));
    const std::set different(heard.begin(), heard.end());
    EXPECT_EQ(different.size(), 16u);
    EXPECT_FALSE(different.contains(16)) << "There is no room for a seventeenth";
}

TEST_F(QSSamplerTest, ARecordingNeverPlaysTwiceRunningWhateverTheVelocity) {
    // Layered as the instruments are: each variant reaches two ranges either side of its own, so that neighbouring
    // velocities hold the same recordings at other places in their lists.
    constexpr int variantCount = 6;
    // The reach is about 0.354, so at velocities of 74 to 86 recordings 2 to 5 are on offer, and
    // the sixth joins from 82, where (1 - 0.354) * 127 is cut to 82. The velocities used below
    // thus keep crossing between two different lists.
    constexpr float spacing = 1.0f / variantCount, reach = 2.125f * spacing;
    for (int i = 0; i < variantCount; ++i) {
        const float centre = static_cast<float>(i + 1) * spacing;
        for (const int keySet : {0, 1})
            add(keySet, steadyWav(i + 1), false, static_cast<int>(std::max(0.0f, centre - reach) * 127),
                static_cast<int>(std::min(1.0f, centre + reach) * 127));
    }
    sampler.setPlayMode(0, PlayMode::roundRobin);
    juce::Random humanise(80);
    std::vector<int> velocities;
    for (int i = 0; i < 500; ++i)
        velocities.push_back(80 + humanise.nextInt({-6, 7}));
    for (const int keySet : {0, 1}) {
        const Pcm heard = playInTurn(keySet, velocities);
        EXPECT_EQ(std::adjacent_find(heard.begin(), heard.end()), heard.end()) << "key set " << keySet;
        EXPECT_GE(std::set(heard.begin(), heard.end()).size(), 4u) << "key set " << keySet;
    }

    // A soft velocity holds only the first recording, and a loud one both. The soft one must still play, and
    // after it the loud one leaves out the recording just heard, in either mode.
    constexpr int only = 1, other = 2;
    for (const int keySet : {2, 3}) {
        // Registered for every velocity, while its companion starts at 64, so 10 finds one
        // recording and 100 finds two.
        add(keySet, steadyWav(only));
        add(keySet, steadyWav(other), false, 64, 127);
    }
    sampler.setPlayMode(2, PlayMode::roundRobin);
    for (const int keySet : {2, 3})
        EXPECT_THAT(playInTurn(keySet, {100, 10, 10, 100}), ElementsAre(other, only, only, other)) << keySet;
}

TEST_F(QSSamplerTest, WhatIsOutOfRangeOrDamagedIsSilent) {
    add(-1, steadyWav(1000));
    add(128, steadyWav(1000));
    // In order: three channels, a single frame, and a packed entry without any bytes.
    add(0, content::encodeWav(Pcm(30, 1000), 3));
    add(1, steadyWav(1000, 1));
    add(2, {}, true);
    // Key set 3 is in order, so its silence below comes from the velocities alone.
    add(3, steadyWav(1000));
    for (const int keySet : {-1, 128, 0, 1, 2})
        sampler.noteOn(keySet, 0, 100, 1, 1);
    for (const int velocity : {-1, 128})
        sampler.noteOn(3, 0, velocity, 1, 1);
    EXPECT_EQ(render(4), Pcm(4, 0));
}

} // namespace
} // namespace vispel::test
