#pragma once

#include "engine/storage/FileLibrary.h"
#include "widgets/presets/PMErrorLine.h"
#include "widgets/presets/PMSimpleButton.h"

#include <optional>

namespace vispel {

/// The name field of the save-as dialogue.
class PMTextInput final : public juce::TextEditor {
public:
    PMTextInput();
};

/// The save-as dialogue. It holds the data to be saved from `show` until that is saved or given up.
class PMSaveAs final : public juce::Component, private PMSimpleButton::Delegate, private juce::TextEditor::Listener {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        [[nodiscard]] virtual bool nameExists(int categoryIndex, const juce::String& name) const = 0;
        virtual void saveCancelled() = 0;
        /// False if the data could not be written; the dialogue then says so, and keeps it for another try.
        [[nodiscard]] virtual bool saveConfirmed(int categoryIndex, const juce::String& name,
                                                 const juce::MemoryBlock& data) = 0;
    };

    explicit PMSaveAs(Delegate& owner);

    /// Proposes the item's name for `dataToSave`. Putting the dialogue on screen is left to the owner.
    void show(int categoryIndex, const LibraryItem& item, juce::MemoryBlock dataToSave);
    void discardData() { data.reset(); }

    void paint(juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;

private:
    void clicked(PMSimpleButton* button) override;
    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;

    /// Offers Save or Overwrite, whichever fits the name in the field.
    void validate();
    /// Saves, provided that `button` is on offer for the name in the field.
    void confirm(const PMSimpleButton& button);
    void cancel();
    [[nodiscard]] juce::Rectangle<float> getFieldArea() const;
    [[nodiscard]] juce::Rectangle<float> getPanelArea() const;

    Delegate& delegate;
    const juce::Image nameCaption;
    PMTextInput nameField;
    PMSimpleButton cancelButton, saveButton, overwriteButton;
    PMErrorLine errorLine;
    std::optional<juce::MemoryBlock> data;
    int category = -1;
};

} // namespace vispel
