// The staged VST2 as a host meets it: opened, entered at `VSTPluginMain` and asked through its dispatcher.

#include "tests/support/MessageLoop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <pluginterfaces/vst2.x/aeffectx.h>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vispel::test {
namespace {

/// The pin flags as hosts read them.
enum PinFlag { active = 1, firstOfStereoPair = 2, speakerArrangementValid = 4 };

t_fstPtrInt answerAsAVst24Host(AEffect*, int opcode, int, t_fstPtrInt, void*, float) {
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

/// One instance of the plug-in, from its own handle on the library.
class OpenedVst2 {
public:
    OpenedVst2() {
        library = dlopen(juce::File(VISPEL_STAGE_DIR).getChildFile("vst2/Vispel.so").getFullPathName().toRawUTF8(),
                         RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return;
        if (const auto entry = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(library, "VSTPluginMain")))
            effect = entry(answerAsAVst24Host);
        if (effect != nullptr)
            dispatch(effOpen);
    }

    ~OpenedVst2() {
        if (effect != nullptr)
            dispatch(effClose);
        if (library != nullptr)
            dlclose(library);
    }

    t_fstPtrInt dispatch(int opcode, int index = 0, void* data = nullptr) {
        return effect->dispatcher(effect, opcode, index, 0, data, 0);
    }

    /// The whole state, as the plug-in holds it for the host to copy.
    [[nodiscard]] std::span<const std::uint8_t> getChunk() {
        void* chunk = nullptr;
        const auto size = dispatch(effGetChunk, 0, &chunk);
        return {static_cast<const std::uint8_t*>(chunk), static_cast<std::size_t>(size)};
    }

    void* library = nullptr;
    AEffect* effect = nullptr;

    JUCE_DECLARE_NON_COPYABLE(OpenedVst2)
};

/// The plug-in's window inside one of the host's, which the host keeps going as Linux hosts do: with an idle call
/// every 20 ms.
class OpenedWindow {
public:
    explicit OpenedWindow(OpenedVst2& opened) : plugin(opened) {
        hostWindow.setSize(1024, 540);
        hostWindow.addToDesktop(0);
        hostWindow.setVisible(true);
        isOpen = plugin.dispatch(effEditOpen, 0, hostWindow.getWindowHandle()) == 1;
    }
    ~OpenedWindow() { plugin.dispatch(effEditClose); }

    void idle(std::chrono::milliseconds howLong) {
        constexpr int idlePeriodMs = 20;
        for (auto waited = std::chrono::milliseconds{0}; waited < howLong;
             waited += std::chrono::milliseconds{idlePeriodMs}) {
            plugin.dispatch(effEditIdle);
            runMessageLoop(idlePeriodMs);
        }
    }

    bool isOpen = false;

private:
    OpenedVst2& plugin;
    juce::Component hostWindow;
};

/// Points the plug-in at a data folder of the test's own.
class PluginData {
public:
    PluginData() { setenv("XDG_DATA_HOME", folder.get().getFullPathName().toRawUTF8(), 1); }

private:
    const TemporaryFolder folder;
};

/// A host that saves on a worker thread: it asks there, and copies later.
std::span<const std::uint8_t> getChunkOnAnotherThread(OpenedVst2& plugin) {
    std::span<const std::uint8_t> chunk;
    std::thread([&] { chunk = plugin.getChunk(); }).join();
    return chunk;
}

std::vector<std::uint8_t> copyOf(std::span<const std::uint8_t> chunk) {
    return {chunk.begin(), chunk.end()};
}

/// What the heap holds, to the byte, as a sanitizer's allocator counts it. The system's keeps small blocks aside for
/// reuse, and counts them as held until they are.
std::optional<std::int64_t> heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return std::nullopt;
#endif
}

TEST(BuiltVst2Threads, AStateSavedOnAnotherThreadStaysReadableWhileTheWindowOpens) {
    const PluginData data;
    OpenedVst2 plugin;
    ASSERT_NE(plugin.effect, nullptr) << dlerror();
    std::this_thread::sleep_for(std::chrono::seconds{3}); // Loaded a while before the user saves.

    const auto handedOut = getChunkOnAnotherThread(plugin);
    ASSERT_GT(handedOut.size(), 0u);
    const auto copiedAtOnce = copyOf(plugin.getChunk()); // The window, once open, keeps its settings in the state.
    std::vector<std::uint8_t> copied;
    {
        OpenedWindow window(plugin);
        ASSERT_TRUE(window.isOpen);
        window.idle(std::chrono::milliseconds{1000});
        copied = copyOf(handedOut);
    }
    EXPECT_EQ(copied, copiedAtOnce);
}

TEST(BuiltVst2Threads, AnotherThreadsStateGoesAtASaveOnceItIsTwoSecondsOldWithNoWindowEverOpen) {
    if (!heapBytesInUse())
        GTEST_SKIP() << "Only a sanitizer's allocator counts what is freed exactly";
    const PluginData data;
    OpenedVst2 plugin;
    ASSERT_NE(plugin.effect, nullptr) << dlerror();
    // This thread keeps a state of its own from now on, which each save below replaces with one of the same size. So
    // what the heap loses in a save is what it frees of the other thread's.
    const auto size = static_cast<std::int64_t>(plugin.getChunk().size());
    const auto heapChangeInASave = [&] {
        const std::int64_t before = *heapBytesInUse();
        EXPECT_EQ(static_cast<std::int64_t>(plugin.getChunk().size()), size);
        return *heapBytesInUse() - before;
    };

    (void)getChunkOnAnotherThread(plugin);
    EXPECT_NEAR(static_cast<double>(-heapChangeInASave()), 0, size / 4.0) << "kept while it is young";
    std::this_thread::sleep_for(std::chrono::milliseconds{2500});
    EXPECT_NEAR(static_cast<double>(-heapChangeInASave()), static_cast<double>(size), size / 4.0)
        << "freed once it is two seconds old";
}

TEST(BuiltVst2, ShowsAHostItsTwoOutputsAsOneStereoPair) {
    const PluginData data;
    OpenedVst2 plugin;
    ASSERT_NE(plugin.effect, nullptr) << dlerror();
    EXPECT_EQ(plugin.effect->numOutputs, 2);

    struct Expected {
        int flags;
        std::string_view label;
    };
    const std::array<Expected, 2> pins{{{active | firstOfStereoPair | speakerArrangementValid, "Output L"},
                                        {active | speakerArrangementValid, "Output R"}}};
    for (int pin = 0; pin < 2; ++pin) {
        VstPinProperties properties{};
        ASSERT_EQ(plugin.dispatch(effGetOutputProperties, pin, &properties), 1) << pin;
        EXPECT_EQ(properties.flags, pins[pin].flags) << pin;
        EXPECT_EQ(properties.label, pins[pin].label) << pin;
        EXPECT_EQ(properties.arrangementType, kSpeakerArrStereo) << pin;
    }
    VstPinProperties beyond{};
    EXPECT_EQ(plugin.dispatch(effGetOutputProperties, 2, &beyond), 0);
}

} // namespace
} // namespace vispel::test
