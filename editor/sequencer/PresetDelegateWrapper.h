#pragma once

#include "widgets/presets/PresetManagerController.h"

namespace vispel {

/// A preset manager's data provider that passes every request on with an id, so that one delegate can serve several
/// managers.
class PresetDelegateWrapper final : public PresetManagerController::PresetDataProvider {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        [[nodiscard]] virtual std::optional<juce::MemoryBlock> getPresetData(int id) = 0;
        [[nodiscard]] virtual bool setPresetData(int id, Bytes data) = 0;
        [[nodiscard]] virtual juce::Component* getCoveredComponent() = 0;
        /// The data now comes from this item of the library, be it loaded from there or saved there.
        virtual void presetLoaded(int id, int categoryHash, int nameHash) = 0;
    };

    PresetDelegateWrapper(Delegate& receiver, int requestId) : delegate(receiver), id(requestId) {}

    std::optional<juce::MemoryBlock> getPresetData() override { return delegate.getPresetData(id); }
    bool setPresetData(Bytes data) override { return delegate.setPresetData(id, data); }
    juce::Component* getCoveredComponent() override { return delegate.getCoveredComponent(); }
    void presetLoaded(int categoryHash, int nameHash) override { delegate.presetLoaded(id, categoryHash, nameHash); }
    void presetSaved(int categoryHash, int nameHash) override { presetLoaded(categoryHash, nameHash); }

private:
    Delegate& delegate;
    int id;
};

} // namespace vispel
