/*
 * Builds the button that shows the chosen instrument and the popup of rows it opens. The
 * constructor styles the button and puts it into the window first, then sets up the list around
 * that button and fills it from the engine's instrument table. Rows and pictures are matched by
 * position alone, and the chosen row is left to the delegate that the list is given.
 */
#include "editor/InstrumentChooser.h"

#include "editor/WindowLayout.h"
#include "editor/shared/EditorStyles.h"
#include "engine/InstrumentTables.h"

namespace vispel {
namespace {

/// Each instrument's picture, in the order of the engine's table, which names the rows.
constexpr auto instrumentIcons = std::to_array<const char*>({
    "Instrument/instr_bodhran.png",
    "Instrument/instr_cajon.png",
    "Instrument/instr_pancake.png",
    "Instrument/instr_cymbalchains.png",
    "Instrument/instr_djembe.png",
    "Instrument/instr_guira.png",
    "Instrument/instr_cardboardpipe.png",
    "Instrument/instr_metalspade.png",
    "Instrument/instr_ironsticks.png",
    "Instrument/instr_snare1.png",
    "Instrument/instr_snare2.png",
    "Instrument/instr_snare3.png",
    "Instrument/instr_pizzabox.png",
    "Instrument/instr_tamburin.png",
    "Instrument/instr_tambourine.png",
    "Instrument/instr_bakerstone.png",
    "Instrument/instr_rustybucket.png",
    "Instrument/instr_lofisnare.png",
});
// Compares only the counts. Two pictures in the wrong order would still compile and appear beside
// each other's names.
static_assert(instrumentIcons.size() == InstrumentArchiveTable.size(), "A picture for every instrument");

// Serves as the row height too, so the picture and its row have to grow together.
constexpr float iconSize = 35;

void setUpButton(QSListButton& button, AssetArchive& archive) {
    constexpr int width = WindowLayout::instrumentButtonWidth, height = WindowLayout::fieldHeight;
    button.setImage(EditorStyles::makeFieldImage(archive, width, height), width, height);
    button.setStyle({.textColour = juce::Colours::white,
                     .font = EditorStyles::semiBoldFont(archive, 17),
                     .justification = juce::Justification::centredLeft,
                     .textInset = {10, 0},
                     .showIcon = true,
                     .iconAlignment = QSListButtonStyle::IconAlignment::right,
                     .iconOffset = {-5, 0}});
}

void addRows(QSList& list, AssetArchive& archive) {
    QSListItemStyle style = EditorStyles::makeListItemStyle(archive);
    style.labelStyle.labelOffset.x = 5;
    style.iconWidth = style.iconHeight = iconSize;
    style.iconOnRight = false;
    // One index picks both picture and label, so an instrument inserted into the engine's table
    // needs its picture at the same place above.
    for (std::size_t i = 0; i < InstrumentArchiveTable.size(); ++i) {
        style.icon = loadImageFromArchive(archive, instrumentIcons[i]);
        list.addItem(std::make_unique<QSListItem>(InstrumentArchiveTable[i].label, style));
    }
    list.attachItems();
}

} // namespace

InstrumentChooser::InstrumentChooser(AssetArchive& archive, juce::Component& window, QSList::Delegate& delegate) {
    setUpButton(button, archive);
    window.addAndMakeVisible(button);

    QSListStyle style = EditorStyles::makePopupListStyle(archive);
    // Eighteen instruments in three columns make six to a column.
    style.columns = 3;
    style.rowHeight = iconSize;
    style.rowGap = 10;
    // The style points at the button. As the class declares the button before the list, it is
    // built first and destroyed last.
    style.listButton = &button;
    list.setup(style, &window, &delegate);
    addRows(list, archive);
}

} // namespace vispel
