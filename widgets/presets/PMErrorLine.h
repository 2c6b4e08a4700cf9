#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

/// One line that says what could not be written or deleted. It is hidden until there is something to say.
class PMErrorLine final : public juce::Label {
public:
    explicit PMErrorLine(float radius = 0);

    void showWriteFailure(const juce::String& name);
    void showDeleteFailure(const juce::String& name);
    void dismiss() { setVisible(false); }

    void paint(juce::Graphics&) override;

private:
    void show(const juce::String& text);

    const float cornerRadius;
};

} // namespace vispel
