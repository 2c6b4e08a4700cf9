#pragma once

#include "engine/storage/FileLibrary.h"
#include "widgets/presets/PMSimpleButton.h"

namespace vispel {

/// The button strip: Save, Save as, Load and Export.
class PMPanel final : public juce::Component, private PMSimpleButton::Delegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void saveAsPreset() = 0;
        virtual void savePreset() = 0;
        virtual void importPreset() = 0;
        virtual void exportPreset() = 0;
    };

    explicit PMPanel(Delegate& owner);

    /// Offers Save only for a user's own item.
    void setCurrentPreset(const LibraryItem& item);

    void resized() override;

private:
    void clicked(PMSimpleButton* button) override;

    Delegate& delegate;
    PMSimpleButton saveAsButton, saveButton, loadButton, exportButton;
};

} // namespace vispel
