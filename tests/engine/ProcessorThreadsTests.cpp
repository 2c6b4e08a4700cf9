#include "tests/support/Disturbances.h"
#include "tests/support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <future>

namespace vispel::test {
namespace {

/// Plays until everything around it has changed many times over, and returns the peak.
float playThroughDisturbances(ProcessorRig& rig) {
    const Disturbances disturbances(rig.processor);
    rig.player.transport.playing = true;
    float peak = 0;
    for (int block = 0; block < 200 || !disturbances.haveRun(100); ++block) {
        peak = std::max(peak, peakOf(rig.player.play(512, midiOf({press(block % 512, 60 + block % 6, 100)}))));
        if (block % 150 == 149)
            rig.player.prepare(block % 300 == 149 ? 48000 : 44100, 512);
        juce::Thread::sleep(1); // A real audio thread rests between blocks, which is when an instrument is replaced.
    }
    return peak;
}

TEST(ProcessorThreads, TwoInstancesPlayWhilePatternsStatesAndRoomsChange) {
    ProcessorRig first, second;
    auto secondPeak = std::async(std::launch::async, playThroughDisturbances, std::ref(second));
    for (const float peak : {playThroughDisturbances(first), secondPeak.get()})
        EXPECT_TRUE(peak > 0.05f && peak < 10) << peak;
}

} // namespace
} // namespace vispel::test
