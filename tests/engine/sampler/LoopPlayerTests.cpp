/*
 * Checks the loop player against a slow model and then at its edges. PlainBrush and the player get
 * the same gate, modulation, curve and pitch sample by sample, so their fades and loop positions
 * have to stay in step over the whole run. The fixture adds loops one at a time, which lets a test
 * follow the sound as the list grows.
 */
#include "engine/sampler/LoopPlayer.h"
#include "tests/engine/sampler/Recordings.h"

#include <gtest/gtest.h>

#include <deque>

namespace vispel::test {
namespace {

/// What the brush must sound like, with no thought for speed.
struct PlainBrush {
    double nextOfLoop(std::size_t loop, float pitch) {
        const Pcm& pcm = loops[loop];
        const auto frame = static_cast<std::size_t>(positions[loop]);
        const double fraction = std::fmod(positions[loop], 1);
        // The fraction survives the wrap, so a loop does not drift when the step fails to divide
        // its length.
        positions[loop] = std::fmod(positions[loop] + pitch * 44100 / rate, static_cast<double>(pcm.size()));
        return (pcm[frame] * (1 - fraction) + pcm[(frame + 1) % pcm.size()] * fraction) / 32767;
    }

    double render(bool gate, float modulation, float gain, float curve, float pitch) {
        // At 48 kHz the fade takes 216 samples to open and 1056 to close.
        fade = gate ? std::min(1.0f, fade + 1 / (rate * 0.0045f)) : fade - 1 / (rate * 0.022f);
        // Returning here leaves the loop positions alone, so the next stroke goes on from where
        // this one ended.
        if (fade < 0)
            return fade = 0;
        // The 0.001 keeps place + 1 inside the list: five loops give at most 3.999, hence loops 3
        // and 4. There must be at least two loops.
        const float place = modulation * (static_cast<float>(loops.size() - 1) - 0.001f);
        const double slower = nextOfLoop(static_cast<std::size_t>(place), pitch);
        const double faster = nextOfLoop(static_cast<std::size_t>(place) + 1, pitch);
        return std::pow(double{modulation}, curve) * gain * std::lerp(slower, faster, std::fmod(place, 1)) * fade;
    }

    float rate = 48000, fade = 0;
    std::vector<Pcm> loops;
    std::array<double, 5> positions{};
};

struct LoopPlayerTest : testing::Test {
    void add(juce::MemoryBlock wav) {
        loops.emplace_back().parseWav(asBytes(entries.emplace_back(std::move(wav))));
        player.setLoops(loops);
    }

    int settledValue(float modulation) {
        player.gate = true;
        float value = 0;
        for (int i = 0; i < 300; ++i)
            value = player.render(modulation, 1, 1, 1);
        return toPcmValue(value);
    }

    // A deque does not move its blocks when it grows at the end, so the bytes given to parseWav
    // keep their address.
    std::deque<juce::MemoryBlock> entries;
    std::vector<LoopSample> loops;
    LoopPlayer player;
};

TEST_F(LoopPlayerTest, SoundsLikeThePlainModelThroughSweepsLeapsAndShortStrokes) {
    juce::Random random(3);
    PlainBrush model;
    for (const int frames : {2, 301, 1000, 777, 4096})
        add(content::encodeWav(model.loops.emplace_back(noiseOfAllWidths(frames, random))));
    player.prepare(model.rate);

    float curve = 1.5f;
    for (int stretch = 0; stretch < 300; ++stretch) {
        player.gate = random.nextInt(3) > 0;
        if (stretch % 4 == 0)
            curve = 0.6f + 1.8f * random.nextFloat();
        // Both ends can lie 0.2 outside the range, so that after clamping some sweeps rest at 0 or
        // 1.
        const float from = 1.4f * random.nextFloat() - 0.2f, to = 1.4f * random.nextFloat() - 0.2f;
        const float pitch = 0.5f + random.nextFloat();
        const int length = 1 + random.nextInt(stretch % 2 == 0 ? 100 : 2000);
        for (int i = 0; i < length; ++i) {
            const float modulation = std::clamp(std::lerp(from, to, static_cast<float>(i) / length), 0.0f, 1.0f);
            ASSERT_NEAR(player.render(modulation, 0.9f, curve, pitch),
                        model.render(player.gate, modulation, 0.9f, curve, pitch), 1e-6)
                << "stretch " << stretch << ", sample " << i;
        }
    }
}

TEST_F(LoopPlayerTest, NeedsTwoLoopsAndNeverReadsPastTheLast) {
    EXPECT_EQ(settledValue(1), 0);
    add(steadyWav(30000));
    EXPECT_EQ(settledValue(1), 0);

    add(steadyWav(10000));
    // 0.999 of the way from 30000 to 10000 is 10020.
    EXPECT_EQ(settledValue(1), 10020);
    EXPECT_EQ(settledValue(50), 10020);
    EXPECT_EQ(settledValue(-1), 0);
    EXPECT_EQ(settledValue(NAN), 0);

    // The damaged loop is now the last and gets a weight of 0.999, which leaves 10000 * 0.001 =
    // 10.
    add(steadyWav(30000, 1));
    EXPECT_EQ(settledValue(1), 10) << "A damaged loop is silent, and its neighbour plays on";
}

} // namespace
} // namespace vispel::test
