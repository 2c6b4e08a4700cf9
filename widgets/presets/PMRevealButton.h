#pragma once

#include "engine/storage/FileLibrary.h"
#include "widgets/presets/PMSimpleButton.h"
#include "widgets/presets/PresetBarStyle.h"

namespace vispel {

/// The preset bar: the current preset's name between two arrows. A click on the name opens the preset manager.
class PMRevealButton final : public PressableComponent, private PMSimpleButton::Delegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void showPresetManager() = 0;
        virtual void nextPreset() = 0;
        virtual void previousPreset() = 0;
        [[nodiscard]] virtual bool hasNext() const = 0;
        [[nodiscard]] virtual bool hasPrevious() const = 0;
    };

    PMRevealButton(Delegate& owner, PresetBarStyle barStyle);

    /// Shows the item's name, and asks the delegate which arrows lead anywhere.
    void setCurrentPreset(LibraryItem item);
    [[nodiscard]] const LibraryItem& getCurrentPreset() const { return currentItem; }

    void setArrowsEnabled(bool previous, bool next);

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void clicked() override { delegate.showPresetManager(); }
    void clicked(PMSimpleButton* button) override;

    Delegate& delegate;
    PresetBarStyle style;
    LibraryItem currentItem;
    PMSimpleButton previousButton, nextButton;
};

} // namespace vispel
