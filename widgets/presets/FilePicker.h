#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vispel {

/// Asks the user for a file without blocking the message thread.
class FilePicker {
public:
    enum class Purpose { open, save };

    virtual ~FilePicker() = default;

    /// Calls `onPicked` later, on the message thread: never if the user cancels, nor once the picker is destroyed.
    virtual void pick(Purpose purpose, const juce::String& title, const juce::String& pattern,
                      std::function<void(const juce::File&)> onPicked) = 0;
};

/// The system's own dialogue, which warns before a file is overwritten. It closes when this is destroyed.
class SystemFilePicker final : public FilePicker {
public:
    void pick(Purpose purpose, const juce::String& title, const juce::String& pattern,
              std::function<void(const juce::File&)> onPicked) override;

private:
    std::unique_ptr<juce::FileChooser> chooser;
};

} // namespace vispel
