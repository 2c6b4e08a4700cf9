#pragma once

#include "host/HostedPlugin.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vispel::test {

/// Runs a test on the staged VST3 and on the staged VST2, which find their data in a folder of the test's own.
class BuiltPluginTest : public testing::TestWithParam<const char*> {
public:
    static auto formats() { return testing::Values("vst3", "vst2"); }
    static std::string formatName(const testing::TestParamInfo<const char*>& format) { return format.param; }

protected:
    BuiltPluginTest() { useDataIn(dataFolder.get()); }

    static void useDataIn(const juce::File& folder) {
        setenv("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    [[nodiscard]] static bool isVst3() { return std::string_view(GetParam()) == "vst3"; }

    [[nodiscard]] static host::HostedPlugin load() {
        return host::HostedPlugin(
            juce::File(VISPEL_STAGE_DIR).getChildFile(isVst3() ? "vst3/Vispel.vst3" : "vst2/Vispel.so"));
    }

    const TemporaryFolder dataFolder;
};

} // namespace vispel::test
