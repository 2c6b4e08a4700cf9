/*
 * Connects the right panel's stepper, sync list and copy and paste buttons to the owner's
 * callbacks. The controls work with values and rows counted from 0, the callbacks with beats and
 * wrap modes, and the translation happens here in both directions. setup comes first; after it
 * setLayout places the controls and show fills them with a pattern's values. The callbacks have to
 * be assigned before the user can reach the controls, because calling an empty std::function
 * throws.
 */
#include "editor/sequencer/PatternSection.h"

#include "editor/shared/EditorStyles.h"
#include "widgets/kit/AssetLoading.h"

namespace vispel {

namespace {

constexpr std::array<const char*, maxPatternBeats> beatNumbers{"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                               "9", "10", "11", "12", "13", "14", "15", "16"};

/// By row of a sync list.
constexpr std::array syncNames{"Host Beat", "Direct", "External"};
// Matches syncNames row for row. The MIDI mode has to stay last, as a section for events drops it
// by taking one row fewer.
constexpr std::array syncModes{WrapMode::hostBeat, WrapMode::direct, WrapMode::midi};

} // namespace

void PatternSection::setup(Kind kind, AssetArchive& archive, juce::Component& page, juce::Component& popupParent) {
    lengthStepper.setup(this, static_cast<int>(kind), beatNumbers, 0,
                        loadImageFromArchive(archive, "btn_step_minus_default.png"),
                        loadImageFromArchive(archive, "btn_step_plus_default.png"));
    lengthStepper.font = EditorStyles::semiBoldFont(archive, 20);

    const std::size_t rowCount = kind == Kind::envelope ? syncModes.size() : syncModes.size() - 1;
    // The span points into a constant array of static lifetime, so it can be kept.
    offeredModes = std::span(syncModes).first(rowCount);
    EditorStyles::setUpDropdownButton(syncButton, archive, SectionLayout::syncButtonWidth,
                                      SectionLayout::syncButtonHeight);
    EditorStyles::setUpDropdownList(syncList, syncButton, archive, popupParent, *this,
                                    std::span(syncNames).first(rowCount));

    constexpr float iconSize = 24;
    copyButton.setImage(loadImageFromArchive(archive, "btn_copy_default.png"), iconSize, iconSize);
    pasteButton.setImage(loadImageFromArchive(archive, "btn_paste_default.png"), iconSize, iconSize);
    copyButton.onClick = [this](QSButton*) {
        onCopy();
        // Enables pasting at once, without waiting for the next call of show.
        pasteButton.setEnabled(true);
    };
    pasteButton.onClick = [this](QSButton*) { onPaste(); };

    const juce::String prefix = kind == Kind::envelope ? "envelope" : "events";
    page.addChildAndSetID(&lengthStepper, prefix + "LengthStepper");
    page.addChildAndSetID(&syncButton, prefix + "SyncButton");
    page.addChildAndSetID(&copyButton, prefix + "CopyButton");
    page.addChildAndSetID(&pasteButton, prefix + "PasteButton");
}

void PatternSection::setLayout(const SectionLayout& layout) {
    lengthStepper.setBounds(layout.lengthStepper);
    syncButton.setBounds(layout.syncButton);
    // Unlike the other bounds, these are in the editor's pixels, so popupParent has to be the
    // editor.
    syncList.setBounds(layout.syncList);
    copyButton.setBounds(layout.copyButton);
    pasteButton.setBounds(layout.pasteButton);
}

void PatternSection::show(int beats, WrapMode mode, bool canPaste) {
    // With a minimum of 1, a length of 4 beats is value 3, which picks the label "4".
    lengthStepper.setValue(beats - minPatternBeats);
    // A mode that the list does not offer, such as that of a new slot, shows as the first.
    const auto row = std::ranges::find(offeredModes, mode);
    syncList.setSelected(row == offeredModes.end() ? 0 : static_cast<int>(row - offeredModes.begin()));
    pasteButton.setEnabled(canPaste);
}

void PatternSection::stepperChanged(int, int value) {
    onLengthChosen(value + minPatternBeats);
}

void PatternSection::listItemSelected(QSList*, QSListItem* item) {
    // The key serves as the row, so the list's keys have to count from 0 in the order of
    // offeredModes.
    onModeChosen(offeredModes[static_cast<std::size_t>(item->key)]);
    syncList.hide();
}

} // namespace vispel
