/*
 * Asks for a name under which to save a block of data, and offers Save for a new name or Overwrite
 * for one that is taken. `show` stores the data and fills the field, and `validate` fits the
 * buttons to the name, on opening, on typing and once more before saving. Clicks and the Return
 * key meet in `confirm`, which lets the delegate do the writing. A failed write leaves the
 * dialogue as it is, with an error line below the panel.
 */
#include "widgets/presets/PMSaveAs.h"

#include "widgets/presets/PMLook.h"

namespace vispel {
namespace {

constexpr int shortestNameLength = 2;

constexpr float fieldWidth = 200, fieldHeight = 24, fieldRise = 9.6f; // A rise is measured up from the middle.
constexpr float panelWidth = 214, panelHeight = 78, panelRise = 28;
constexpr float cornerRadius = 4, fieldFontHeight = 18, captionOffset = 11;
constexpr int fieldTopIndent = 2; // Centres the line, and so keeps its highlight off the lower edge.
constexpr int gapBelowField = 5, gapBetweenButtons = 8;
constexpr int errorLineHeight = 20, gapAboveErrorLine = 4;

constexpr juce::uint32 fieldFaceColour = 0xffeeeeee, fieldInkColour = 0xff3d3d3d;

} // namespace

PMTextInput::PMTextInput() {
    // The editor draws no face or outline of its own, because `PMSaveAs::paint` draws the rounded
    // field behind it.
    for (const int id : {backgroundColourId, outlineColourId, focusedOutlineColourId, shadowColourId})
        setColour(id, juce::Colours::transparentBlack);
    setColour(textColourId, juce::Colour{fieldInkColour});
    setColour(highlightColourId, juce::Colour{fieldInkColour});
    setColour(highlightedTextColourId, juce::Colour{fieldFaceColour});
    setColour(juce::CaretComponent::caretColourId, juce::Colour{fieldInkColour});
    setFont(PMLook::regularFont().withHeight(fieldFontHeight));
    setIndents(getLeftIndent(), fieldTopIndent);
}

PMSaveAs::PMSaveAs(Delegate& owner) : delegate(owner), nameCaption(PMLook::nameCaption()), errorLine(cornerRadius) {
    cancelButton.addTo(*this, "Cancel", PMLook::cancelButton(), *this);
    saveButton.addTo(*this, "Save", PMLook::dialogSaveButton(), *this);
    overwriteButton.addTo(*this, "Overwrite", PMLook::overwriteButton(), *this);
    nameField.addListener(this);
    addAndMakeVisible(nameField);
    // Added without being made visible, so it stays hidden until a write fails.
    addChildComponent(errorLine);
}

void PMSaveAs::show(int categoryIndex, const LibraryItem& item, juce::MemoryBlock dataToSave) {
    category = categoryIndex;
    data = std::move(dataToSave);
    errorLine.dismiss();
    // Sends no change message, so `validate` has to be called below.
    nameField.setText(item.name, false);
    nameField.selectAll();
    validate();
}

void PMSaveAs::parentHierarchyChanged() {
    // JUCE calls this when the dialogue or one of its ancestors gets or loses a parent. Focus can
    // only be taken while it is on screen.
    if (isShowing())
        nameField.grabKeyboardFocus();
}

void PMSaveAs::validate() {
    const juce::String name = nameField.getText();
    const bool usable = name.length() >= shortestNameLength && FileLibrary::isLegalItemName(name);
    // The delegate is asked only about usable names. "A" is too short, so Save shows but is
    // disabled; a longer legal name that is taken brings up Overwrite in its place.
    const bool taken = usable && delegate.nameExists(category, name);
    overwriteButton.setVisible(taken);
    saveButton.setVisible(!taken);
    saveButton.setEnabled(usable && !taken);
}

void PMSaveAs::clicked(PMSimpleButton* button) {
    if (button == &cancelButton)
        cancel();
    else
        confirm(*button);
}

void PMSaveAs::confirm(const PMSimpleButton& button) {
    // The field reports typing late, so the buttons may not fit the name yet; and Return may come after the end.
    validate();
    // Return always passes the Save button, which is hidden for a taken name, so the key never
    // overwrites.
    if (!data || !button.isVisible() || !button.isEnabled())
        return;

    const juce::String name = nameField.getText();
    // The delegate may destroy this dialogue during the call, after which no member may be
    // touched.
    const SafePointer<PMSaveAs> self{this};
    const bool saved = delegate.saveConfirmed(category, name, *data);
    if (self == nullptr)
        return;

    // After a failure the data is kept, so the user can try again or choose another name.
    if (saved)
        discardData();
    else
        errorLine.showWriteFailure(name);
}

void PMSaveAs::cancel() {
    discardData();
    // Comes last, so that nothing here is used after the delegate has closed the dialogue.
    delegate.saveCancelled();
}

void PMSaveAs::textEditorTextChanged(juce::TextEditor&) {
    errorLine.dismiss();
    validate();
}

void PMSaveAs::textEditorReturnKeyPressed(juce::TextEditor&) {
    confirm(saveButton);
}

void PMSaveAs::textEditorEscapeKeyPressed(juce::TextEditor&) {
    cancel();
}

juce::Rectangle<float> PMSaveAs::getFieldArea() const {
    const auto middle = getLocalBounds().toFloat().getCentre();
    // In an area of 300 by 200 the field starts at (50, 90.4) and the panel below at (43, 72).
    return {middle.x - fieldWidth / 2, middle.y - fieldRise, fieldWidth, fieldHeight};
}

juce::Rectangle<float> PMSaveAs::getPanelArea() const {
    const auto middle = getLocalBounds().toFloat().getCentre();
    return {middle.x - panelWidth / 2, middle.y - panelRise, panelWidth, panelHeight};
}

void PMSaveAs::paint(juce::Graphics& g) {
    PMLook::drawDialogue(g, getPanelArea());
    g.setColour(juce::Colour{fieldFaceColour});
    g.fillRoundedRectangle(getFieldArea(), cornerRadius);
    PMLook::drawCaption(g, nameCaption, getFieldArea().getPosition().translated(0, -captionOffset));
}

void PMSaveAs::resized() {
    nameField.setBounds(getFieldArea().toNearestInt());

    const auto corner = getFieldArea().getBottomRight().toInt().translated(0, gapBelowField);
    saveButton.setTopRightPosition(corner.x, corner.y);
    // Both buttons share one corner, as `validate` shows only one of them at a time. Cancel is
    // placed by the width of Save, so Overwrite may be wider by no more than the gap.
    overwriteButton.setTopRightPosition(corner.x, corner.y);
    cancelButton.setTopRightPosition(saveButton.getX() - gapBetweenButtons, corner.y);

    const auto panel = getPanelArea().toNearestInt();
    // Lies below the panel, not in it: a panel ending at 150 puts the line at 154.
    errorLine.setBounds(panel.withY(panel.getBottom() + gapAboveErrorLine).withHeight(errorLineHeight));
}

} // namespace vispel
