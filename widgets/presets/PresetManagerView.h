#pragma once

#include "engine/storage/FileLibrary.h"
#include "widgets/kit/QSPlateView.h"
#include "widgets/presets/PMErrorLine.h"
#include "widgets/presets/PMList.h"
#include "widgets/presets/PMLook.h"
#include "widgets/presets/PMModalDialogue.h"
#include "widgets/presets/PMPanel.h"
#include "widgets/presets/PMRevealButton.h"
#include "widgets/presets/PMSaveAs.h"
#include "widgets/presets/PMScrollableList.h"

#include <functional>
#include <optional>

namespace vispel {

using BackgroundPlateDelegate = QSPlateView::Delegate;

/// The overlay that lists a library's categories and items, and the preset bar that opens it. Message thread only.
/// Its owner sets its bounds, in the covered component's coordinates; it adds itself to that component while it is
/// open.
class PresetManagerView final : public juce::Component,
                                public BackgroundPlateDelegate,
                                private PMRevealButton::Delegate,
                                private PMList::Delegate,
                                private PMPanel::Delegate,
                                private PMSaveAs::Delegate,
                                private PMModalDialogue::Delegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// Applies an item's data, but leaves it to the caller to make that item current.
        [[nodiscard]] virtual bool loadPreset(int categoryIndex, int itemIndex) = 0;
        [[nodiscard]] virtual std::optional<juce::MemoryBlock> getPresetData() = 0;
        /// Writes a user item and makes it current.
        [[nodiscard]] virtual bool storePreset(int categoryIndex, const juce::String& name,
                                               const juce::MemoryBlock& data) = 0;
        virtual void importPreset() = 0;
        virtual void exportPreset() = 0;
        virtual void deletePreset(int categoryIndex, int itemIndex) = 0;
    };

    PresetManagerView(FileLibrary& itemLibrary, juce::Component& covered, Delegate& owner, PresetBarStyle style);

    /// For the owner to add to its own layout.
    [[nodiscard]] PMRevealButton& getPresetBar() { return presetBar; }

    /// Lists a category's items, and shows the library's current item in the bar.
    void showCategory(int categoryIndex);
    /// Shows `item` in the bar. From now on that is the item which Save writes.
    void setCurrentPreset(const LibraryItem& item);
    /// Shows the library's current item, which has just been named after an imported file, and marks no row.
    void showImportedPreset();
    /// Says that `name` could not be written, and opens the overlay for that if need be.
    void showWriteFailure(const juce::String& name);
    /// Says that `name` could not be deleted.
    void showDeleteFailure(const juce::String& name);
    /// Asks whether the file `name` may be overwritten, and opens the overlay for that if need be. `overwrite` runs
    /// on a yes only, and not at all once the overlay has been closed.
    void askToOverwrite(const juce::String& name, std::function<void()> overwrite);

    /// Opens the overlay, as a click on the bar does.
    void showPresetManager() override;
    /// Closes the overlay and its dialogues, as a click beside it does. Harmless while it is closed.
    void plateClicked() override;

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    /// Dims the covered component and takes the clicks beside the overlay.
    class Background final : public QSPlateView {
    public:
        explicit Background(BackgroundPlateDelegate& owner);
        void parentSizeChanged() override;
    };

    void nextPreset() override;
    void previousPreset() override;
    bool hasNext() const override;
    bool hasPrevious() const override;

    void listItemSelected(PMList::Kind kind, int index) override;
    void listItemAction(PMList::Kind kind, int index) override;
    void dialogueClosed(bool confirmed, int categoryIndex, int itemIndex) override;

    void saveAsPreset() override;
    void savePreset() override;
    void importPreset() override;
    void exportPreset() override;

    bool nameExists(int categoryIndex, const juce::String& name) const override;
    void saveCancelled() override;
    bool saveConfirmed(int categoryIndex, const juce::String& name, const juce::MemoryBlock& data) override;

    /// Holds what a yes to the overwrite question would do.
    struct PendingOverwrite final : PMModalDialogue::Delegate {
        void dialogueClosed(bool confirmed, int, int) override;
        std::function<void()> overwrite;
    };

    enum class Direction { next, previous };
    /// Loads the nearest item in one direction that does load, so that a damaged file is no dead end. If there is
    /// none, the current item stays.
    void step(Direction direction);
    /// Makes the library's neighbour that way its current item, and gives it.
    LibraryItem moveTo(Direction direction);
    void paintFrame(juce::Graphics&) const;

    FileLibrary& library;
    juce::Component& coveredComponent;
    Delegate& controller;
    int currentCategory = -1;

    const PMLook::Frame frame = PMLook::frame();
    const juce::Image categoryCaption = PMLook::categoryCaption(), presetCaption = PMLook::presetCaption();

    PMRevealButton presetBar;
    Background background{*this};
    PMPanel panel{*this};
    PMList categoryList{*this, PMList::Kind::categories}, presetList{*this, PMList::Kind::presets};
    PMScrollableList categoryScroller, presetScroller;
    PMErrorLine errorLine;
    PMSaveAs saveAsDialogue{*this};
    PMModalDialogue confirmation{*this, *this};
    PendingOverwrite pendingOverwrite;
    PMModalDialogue overwriteQuestion{*this, pendingOverwrite, "Overwrite", PMLook::overwriteButton()};
};

} // namespace vispel
