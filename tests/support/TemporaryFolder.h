#pragma once

#include <juce_core/juce_core.h>

namespace vispel::test {

/// An empty folder that is deleted, with all that is in it, at the end of the test.
class TemporaryFolder {
public:
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    [[nodiscard]] const juce::File& get() const { return folder; }

private:
    const juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("vispel-" + juce::Uuid().toString());

    JUCE_DECLARE_NON_COPYABLE(TemporaryFolder)
};

} // namespace vispel::test
