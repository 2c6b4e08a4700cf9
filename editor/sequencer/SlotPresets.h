#pragma once

#include "editor/sequencer/PageLayout.h"
#include "editor/sequencer/PresetDelegateWrapper.h"
#include "engine/sequencer/Sequencer.h"

#include <functional>

namespace vispel {

class AssetArchive;

/// The preset manager for the sequence of one pattern slot. A slot remembers which sequence it came from, so the bar
/// names that again whenever the slot is shown.
class SlotPresets : public PresetDelegateWrapper::Delegate {
public:
    /// `onSlotChanged` follows every load and every save.
    SlotPresets(AssetArchive&, Sequencer&, FileLibrary& sequenceLibrary, juce::Component& coveredComponent,
                std::function<void()> onSlotChanged);

    [[nodiscard]] PMRevealButton& getPresetBar() { return manager.getPresetBar(); }
    void setLayout(const PageLayout&);

    /// Loads into and saves from this slot from now on, and makes its sequence the library's current item.
    void selectSlot(int newSlot);
    void showCurrentCategory() { manager.showCurrentCategory(); }

    std::optional<juce::MemoryBlock> getPresetData(int id) override;
    bool setPresetData(int id, Bytes data) override;
    juce::Component* getCoveredComponent() override { return &covered; }
    void presetLoaded(int id, int categoryHash, int nameHash) override;

private:
    static constexpr int sequenceId = 0;

    Sequencer& sequencer;
    FileLibrary& library;
    juce::Component& covered;
    std::function<void()> reportChange;
    int slot = 0;
    PresetDelegateWrapper presetWrapper{*this, sequenceId};
    PresetManagerController manager;
};

} // namespace vispel
