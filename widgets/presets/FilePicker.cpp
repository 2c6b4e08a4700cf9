#include "widgets/presets/FilePicker.h"

namespace vispel {

void SystemFilePicker::pick(Purpose purpose, const juce::String& title, const juce::String& pattern,
                            std::function<void(const juce::File&)> onPicked) {
    using Browser = juce::FileBrowserComponent;
    const int mode = purpose == Purpose::open ? Browser::openMode : Browser::saveMode | Browser::warnAboutOverwriting;

    // A chooser takes its dialogue and its callback with it, so an earlier one that is still open ends here.
    chooser = std::make_unique<juce::FileChooser>(title, juce::File{}, pattern);
    chooser->launchAsync(mode | Browser::canSelectFiles,
                         [onPicked = std::move(onPicked)](const juce::FileChooser& finished) {
                             if (const juce::File file = finished.getResult(); file != juce::File{})
                                 onPicked(file);
                         });
}

} // namespace vispel
