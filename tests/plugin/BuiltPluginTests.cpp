/*
 * Plays the host's part to the staged VST3 and VST2 and checks what a host gets from them:
 * identity, sound, tempo, saved state and a full unload. The fixture points the plug-in at an
 * empty temporary data folder, so a test that depends on known samples installs a fixture
 * instrument there before it loads the plug-in. Expected sound is either computed from the
 * fixture's samples or taken from a second instance.
 */
#include "host/Player.h"
#include "tests/plugin/BuiltPlugin.h"
#include "tests/support/Audio.h"
#include "tests/support/FixtureInstrument.h"
#include "tests/support/StateBytes.h"

#include <dlfcn.h>
#include <fstream>
#include <pluginterfaces/base/funknown.h>

namespace vispel::test {
namespace {

using BuiltPlugin = BuiltPluginTest;

/// Whether any part of `library` is mapped into this process.
bool isMapped(const juce::File& library) {
    // The kernel lists one mapped region per line and puts the file's path last, hence the
    // comparison with the line's end. The file must still exist when this is asked, because the
    // path of a deleted one is followed by " (deleted)".
    std::ifstream maps("/proc/self/maps");
    const std::string path = library.getFullPathName().toStdString();
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with(path))
            return true;
    return false;
}

/// What a Linux VST3 host does with a module that it scans and closes again.
void openAndCloseVst3Module(const juce::File& library) {
    // `RTLD_NOW` resolves the functions at once, so a missing symbol fails here with a message
    // from `dlerror` and not at some later call.
    void* const module = dlopen(library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto moduleEntry = reinterpret_cast<bool (*)(void*)>(dlsym(module, "ModuleEntry"));
    const auto moduleExit = reinterpret_cast<bool (*)()>(dlsym(module, "ModuleExit"));
    const auto getPluginFactory = reinterpret_cast<Steinberg::FUnknown* (*)()>(dlsym(module, "GetPluginFactory"));
    ASSERT_TRUE(moduleEntry && moduleExit && getPluginFactory);
    EXPECT_TRUE(moduleEntry(module));
    auto* const factory = getPluginFactory();
    ASSERT_NE(factory, nullptr);
    // The factory's code lives in the module, so it is released before `ModuleExit`, and the
    // library is closed last.
    factory->release();
    EXPECT_TRUE(moduleExit());
    dlclose(module);
}

TEST_P(BuiltPlugin, IntroducesItself) {
    const auto plugin = load();
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ(description.name, "Vispel");
    EXPECT_EQ(description.manufacturerName, "Quellstad");
    EXPECT_TRUE(description.version.startsWith("1.0.0")) << description.version;
    EXPECT_TRUE(description.isInstrument);
    if (isVst3())
        EXPECT_EQ(description.category, "Instrument|Synth");
    else
        EXPECT_EQ(description.uniqueId, static_cast<int>(fourCharacterCode("Vrok")));
    // An instrument without inputs: the host hands it MIDI and takes stereo back.
    EXPECT_EQ(plugin->getTotalNumInputChannels(), 0);
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2);
    EXPECT_EQ(plugin->getLatencySamples(), 0);
    EXPECT_EQ(plugin->getParameters()[23]->getName(32), "Harmonics");
}

TEST_P(BuiltPlugin, ANoteGivesItsSampleBackFromWavAndFromPackedPcm) {
    // Each turn installs the other form of the samples in the same folder and loads a new plug-in,
    // the former one being gone by then.
    for (const bool packed : {false, true}) {
        const FixtureInstrument instrument{.packed = packed};
        instrument.install(dataFolder.get());
        const auto plugin = load();

        // The default state, with the two switches that follow the room and the reverb character turned off.
        StateBytes dry;
        dry.block = plugin.getChunk();
        constexpr std::size_t defaultSlotBytes = 144;
        // `roomAt` counts with slots of `slotBytes`, but the 12 slots of a default state take 144
        // bytes each. Were `slotBytes` 200, the offset would move back by 12 * 56 = 672 bytes.
        constexpr std::size_t switchesAt = StateBytes::roomAt + 8 - 12 * (StateBytes::slotBytes - defaultSlotBytes);
        plugin.setChunk(dry.put(switchesAt, 1).put(switchesAt + 4, 1).block);

        host::Player player(*plugin, 44100, 256);
        const auto heard = player.play(1024, midiOf({press(100, 60)}));
        // The key goes down at sample 100, so the expected note begins there too, with a gain of
        // 0.75 * 0.75 = 0.5625.
        EXPECT_LT(largestDifference(heard, dryNote(instrument.keySets[2], 0.75f * 0.75f, 100, 1024)), 1e-4f) << packed;
    }
}

TEST_P(BuiltPlugin, ABlockLongerThanAnnouncedPlaysTheSame) {
    FixtureInstrument().install(dataFolder.get());
    for (const int length : {4096, 100000}) {
        const auto obeyed = load(), surprised = load();
        // The second key falls 500 samples before the end, at 3596 of 4096, far beyond the 64
        // samples announced.
        auto midi = midiOf({press(100, 60), press(length - 500, 61)});
        const auto wanted = host::Player(*obeyed, 44100, 64).play(length, midi);

        Audio heard(2, length);
        heard.clear();
        host::Player(*surprised, 44100, 64).playBlock(heard, midi);
        // Shows that the late key sounds at all; two silent results would pass the comparison
        // below.
        EXPECT_GT(peakOf(heard, length - 500), 0.1f);
        EXPECT_LT(largestDifference(heard, wanted), 1e-4f) << length;
    }
}

TEST_P(BuiltPlugin, AStateComesBackByteForByte) {
    const auto plugin = load();
    const StateBytes state;
    // JUCE's VST3 wrapper adds a few bytes of its own at the end.
    const auto ownBytes = [&] {
        auto chunk = plugin.getChunk();
        // Cuts the chunk to the plug-in's own length. The VST2 chunk is compared whole, so extra
        // bytes there count as a difference.
        if (isVst3())
            chunk.setSize(state.block.getSize());
        return chunk;
    };
    plugin.setChunk(state.block);
    EXPECT_EQ(ownBytes(), state.block) << "before any block has run";

    host::Player player(*plugin);
    player.play(2048);
    // By now blocks have run, and the chunk goes back just as the host got it, with the wrapper's
    // bytes still on it.
    plugin.setChunk(plugin.getChunk());
    EXPECT_EQ(ownBytes(), state.block);
    EXPECT_EQ(plugin->getParameters()[5]->getValue(), StateBytes::parameterValue(5));
}

TEST_P(BuiltPlugin, AHeldKeyFollowsTheHostsTempo) {
    FixtureInstrument{.loops = {}}.install(dataFolder.get());
    const auto plugin = load();
    host::Player player(*plugin, 48000, 480);
    player.transport.tempoBpm = 150;
    player.transport.playing = true;

    // The default pattern's second stroke begins two beats in, and the tails of the first have faded by then.
    const int second = static_cast<int>(2 * player.samplesPerBeat());
    // At 150 BPM and 48 kHz a beat lasts 19200 samples, so the stroke is due at 38400 and playing
    // ends at 38880. At 120 BPM it would come at 48000, after the end, so a plug-in deaf to the
    // tempo fails.
    const auto heard = player.play(second + 480, midiOf({press(0, 48)}));
    EXPECT_GT(heard.getMagnitude(second + 3, 2), 3 * heard.getMagnitude(second - 100, 100));
}

TEST_P(BuiltPlugin, LeavesMemoryWhenTheHostUnloadsIt) {
    // A copy, which nothing else in this process has opened.
    const auto library = dataFolder.get().getChildFile("Unloaded.so");
    // A VST3 is a folder, and the library to copy lies inside it; the VST2 is the library itself.
    const auto built =
        juce::File(VISPEL_STAGE_DIR)
            .getChildFile(isVst3() ? "vst3/Vispel.vst3/Contents/x86_64-linux/Vispel.so" : "vst2/Vispel.so");
    ASSERT_TRUE(built.copyFileTo(library));

    if (isVst3()) {
        openAndCloseVst3Module(library);
    } else {
        FixtureInstrument().install(dataFolder.get());
        // Declared in this branch so that it is destroyed, and its library closed, before the
        // check after the branch.
        const host::HostedPlugin plugin(library);
        host::Player(*plugin).play(1024, midiOf({press(0, 48), press(100, 60)}));
        // Proves that `isMapped` does find a loaded library, without which the last check would
        // mean little.
        EXPECT_TRUE(isMapped(library));
    }
    // `dlclose` may succeed and still leave a library in place, for instance when a thread-local
    // destructor is pending, so the mappings are what counts.
    EXPECT_FALSE(isMapped(library));
}

INSTANTIATE_TEST_SUITE_P(Formats, BuiltPlugin, BuiltPlugin::formats(), BuiltPlugin::formatName);

} // namespace
} // namespace vispel::test
