#pragma once

#include "engine/storage/ByteReader.h"
#include "engine/storage/FileLibrary.h"
#include "widgets/presets/FilePicker.h"
#include "widgets/presets/PresetBarStyle.h"
#include "widgets/presets/PresetManagerView.h"

#include <memory>
#include <optional>

namespace vispel {

/// A preset manager: ties an overlay and its preset bar to a library of files and to whatever those files hold.
/// Message thread only. The owner adds `getPresetBar()` to its layout and sets the bounds of `getView()`.
class PresetManagerController final : private PresetManagerView::Delegate {
public:
    /// Gets and sets what an item stores. Every call may in turn call `showCurrentCategory` or close the overlay.
    class PresetDataProvider {
    public:
        virtual ~PresetDataProvider() = default;

        /// The data to store. Without any, Save, Save as and Export do nothing.
        [[nodiscard]] virtual std::optional<juce::MemoryBlock> getPresetData() = 0;

        /// Applies loaded or imported data. False if the data was refused and nothing has changed, so that the bar
        /// does not name an item that was never loaded.
        [[nodiscard]] virtual bool setPresetData(Bytes data) = 0;

        /// The component that the overlay covers; never null. Asked for once, by the controller's constructor.
        [[nodiscard]] virtual juce::Component* getCoveredComponent() = 0;

        /// Follows `setPresetData` for an item of the library, with the `hashCode` of its category's and its own name.
        virtual void presetLoaded(int /*categoryNameHash*/, int /*itemNameHash*/) {}

        /// The data now belongs to the item just written. A provider that remembers where its data came from must take
        /// note, or the bar would go back to the old name and Save would overwrite the old item.
        virtual void presetSaved(int /*categoryNameHash*/, int /*itemNameHash*/) {}
    };

    /// The library, the provider and its covered component must outlive the controller.
    PresetManagerController(FileLibrary& itemLibrary, PresetDataProvider& dataProvider, PresetBarStyle style,
                            std::unique_ptr<FilePicker> picker = std::make_unique<SystemFilePicker>());

    /// Call after construction, and whenever the library's current item may have been changed from outside.
    void showCurrentCategory();

    [[nodiscard]] PMRevealButton& getPresetBar() { return view.getPresetBar(); }
    /// The overlay. `getView().plateClicked()` closes it.
    [[nodiscard]] PresetManagerView& getView() { return view; }

private:
    bool loadPreset(int categoryIndex, int itemIndex) override;
    std::optional<juce::MemoryBlock> getPresetData() override;
    bool storePreset(int categoryIndex, const juce::String& name, const juce::MemoryBlock& data) override;
    void importPreset() override;
    void exportPreset() override;
    void deletePreset(int categoryIndex, int itemIndex) override;

    void importFrom(const juce::File& file);
    void exportTo(juce::File file, const juce::MemoryBlock& contents);
    void writeExport(const juce::File& file, const juce::MemoryBlock& contents);
    [[nodiscard]] juce::String getFilePattern() const;

    FileLibrary& library;
    PresetDataProvider& provider;
    PresetManagerView view;
    std::unique_ptr<FilePicker> filePicker; // Last, so that an open dialogue goes before what it would call.
};

} // namespace vispel
