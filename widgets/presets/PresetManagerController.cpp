#include "widgets/presets/PresetManagerController.h"

#include "engine/storage/FileAccess.h"

namespace vispel {

PresetManagerController::PresetManagerController(FileLibrary& itemLibrary, PresetDataProvider& dataProvider,
                                                 PresetBarStyle style, std::unique_ptr<FilePicker> picker)
    : library(itemLibrary),
      provider(dataProvider),
      view(itemLibrary, *dataProvider.getCoveredComponent(), *this, std::move(style)),
      filePicker(std::move(picker)) {}

void PresetManagerController::showCurrentCategory() {
    view.showCategory(library.getCurrentItem().categoryIndex);
}

bool PresetManagerController::loadPreset(int categoryIndex, int itemIndex) {
    const auto data = library.loadItemData(categoryIndex, itemIndex);
    if (!data || !provider.setPresetData(asBytes(*data)))
        return false;
    provider.presetLoaded(library.getCategoryName(categoryIndex).hashCode(),
                          library.getItemName(categoryIndex, itemIndex).hashCode());
    return true;
}

std::optional<juce::MemoryBlock> PresetManagerController::getPresetData() {
    return provider.getPresetData();
}

bool PresetManagerController::storePreset(int categoryIndex, const juce::String& name, const juce::MemoryBlock& data) {
    if (!library.saveItem(data, name, categoryIndex))
        return false;
    // While the name was being typed, the sequencer may have moved on to a slot that this item says nothing about.
    if (provider.getPresetData() == data)
        provider.presetSaved(library.getCategoryName(categoryIndex).hashCode(), name.hashCode());
    return true;
}

void PresetManagerController::deletePreset(int categoryIndex, int itemIndex) {
    const juce::String name = library.getItemName(categoryIndex, itemIndex);
    const bool deleted = library.deleteItem(categoryIndex, itemIndex);
    // Even a deletion that fails leaves the library without that current item, and the bar has to follow.
    view.showCategory(categoryIndex);
    if (!deleted)
        view.showDeleteFailure(name);
}

void PresetManagerController::importPreset() {
    filePicker->pick(FilePicker::Purpose::open, "Import Preset", getFilePattern(),
                     [this](const juce::File& file) { importFrom(file); });
}

void PresetManagerController::importFrom(const juce::File& file) {
    const auto contents = readWholeFile(file);
    const auto payload = contents ? FileLibrary::validateItemData(asBytes(*contents)) : std::nullopt;
    if (payload && provider.setPresetData(asBytes(*payload))) {
        library.setCurrentItemName(file.getFileName());
        view.showImportedPreset();
    }
    view.plateClicked();
}

void PresetManagerController::exportPreset() {
    auto data = provider.getPresetData();
    if (!data)
        return;
    FileLibrary::addHeader(*data);
    filePicker->pick(FilePicker::Purpose::save, "Export Preset", getFilePattern(),
                     [this, contents = std::move(*data)](const juce::File& file) { exportTo(file, contents); });
}

void PresetManagerController::exportTo(juce::File file, const juce::MemoryBlock& contents) {
    // Load lists only files with the extension, which the choosers on Linux do not add. They have warned only about
    // the name as typed, so a file of the longer name is not replaced without asking.
    if (!file.hasFileExtension(library.getExtension())) {
        file = file.getSiblingFile(file.getFileName() + "." + library.getExtension());
        if (file.exists()) {
            view.askToOverwrite(file.getFileName(), [this, file, contents] { writeExport(file, contents); });
            return;
        }
    }
    writeExport(file, contents);
}

void PresetManagerController::writeExport(const juce::File& file, const juce::MemoryBlock& contents) {
    if (!replaceFileAtomically(file, asBytes(contents)))
        view.showWriteFailure(file.getFileName());
}

juce::String PresetManagerController::getFilePattern() const {
    return "*." + library.getExtension();
}

} // namespace vispel
