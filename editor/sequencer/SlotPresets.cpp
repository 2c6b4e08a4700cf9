/*
 * Connects a preset manager to the selected pattern slot: requests come through the wrapper with
 * an id, and those with the sequence's id read or write that slot in the sequencer. The sequencer
 * also keeps two hashes per slot, which presetLoaded writes and selectSlot uses to find the
 * library item again.
 */
#include "editor/sequencer/SlotPresets.h"

#include "editor/shared/EditorStyles.h"

namespace vispel {

namespace {

constexpr float barFontHeight = 15;

} // namespace

SlotPresets::SlotPresets(AssetArchive& archive, Sequencer& slots, FileLibrary& sequenceLibrary,
                         juce::Component& coveredComponent, std::function<void()> onSlotChanged)
    : sequencer(slots),
      library(sequenceLibrary),
      covered(coveredComponent),
      reportChange(std::move(onSlotChanged)),
      manager(library, presetWrapper,
              EditorStyles::makePresetBarStyle(archive, PageLayout::presetBarHeight, barFontHeight)) {}

void SlotPresets::setLayout(const PageLayout& layout) {
    getPresetBar().setBounds(layout.presetBar);
    manager.getView().setBounds(layout.presetOverlay);
}

void SlotPresets::selectSlot(int newSlot) {
    slot = newSlot;
    const auto index = static_cast<std::size_t>(slot);
    // A slot whose hashes match no item must not keep the previous slot's item as current.
    if (!library.selectItemByNameHashes(sequencer.sequenceCategoryHash[index], sequencer.sequenceNameHash[index]))
        library.invalidateCurrentItem();
}

std::optional<juce::MemoryBlock> SlotPresets::getPresetData(int id) {
    if (id != sequenceId)
        return std::nullopt;
    juce::MemoryBlock data;
    sequencer.writeSlotData(slot, data);
    return data;
}

bool SlotPresets::setPresetData(int id, Bytes data) {
    // The id is tested first, so a foreign request never touches the slot; a failed read reports
    // no change.
    if (id != sequenceId || !sequencer.readSlotData(slot, data))
        return false;
    reportChange();
    return true;
}

// Saves arrive here too, because the wrapper forwards presetSaved to presetLoaded.
void SlotPresets::presetLoaded(int id, int categoryHash, int nameHash) {
    if (id == sequenceId) {
        sequencer.sequenceCategoryHash[static_cast<std::size_t>(slot)] = categoryHash;
        sequencer.sequenceNameHash[static_cast<std::size_t>(slot)] = nameHash;
    }
    reportChange();
    showCurrentCategory();
}

} // namespace vispel
