#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// One line that says what could not be written. It is hidden until there is something to say.
class PMErrorLine final : public juce::Label {
public:
    PMErrorLine();

    void showWriteFailure(const juce::String& name);
    void dismiss() { setVisible(false); }
};

} // namespace vispel
