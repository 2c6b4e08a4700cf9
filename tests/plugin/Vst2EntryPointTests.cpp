// The staged VST2 as a host meets it: opened, entered at `VSTPluginMain` and asked through its dispatcher.

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
#include <string_view>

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

    void* library = nullptr;
    AEffect* effect = nullptr;

    JUCE_DECLARE_NON_COPYABLE(OpenedVst2)
};

TEST(BuiltVst2, ShowsAHostItsTwoOutputsAsOneStereoPair) {
    const TemporaryFolder data;
    setenv("XDG_DATA_HOME", data.get().getFullPathName().toRawUTF8(), 1);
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
