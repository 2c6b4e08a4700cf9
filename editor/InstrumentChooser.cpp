#include "editor/InstrumentChooser.h"

#include "editor/EditorStyles.h"
#include "editor/WindowLayout.h"

namespace vispel {
namespace {

struct InstrumentRow {
    const char* name;
    const char* icon;
};

// The names of rows 13 and 14 are the other way round from the names of the archives that they load.
constexpr std::array<InstrumentRow, 18> instrumentRows{{
    {"Frame Drum", "Instrument/instr_bodhran.png"},
    {"Cajon", "Instrument/instr_cajon.png"},
    {"Pancake", "Instrument/instr_pancake.png"},
    {"Cymbal Chains", "Instrument/instr_cymbalchains.png"},
    {"Djembe", "Instrument/instr_djembe.png"},
    {"Guira", "Instrument/instr_guira.png"},
    {"Cardboard Pipe", "Instrument/instr_cardboardpipe.png"},
    {"Metal Spade", "Instrument/instr_metalspade.png"},
    {"Iron Sticks", "Instrument/instr_ironsticks.png"},
    {"Snare drum 1", "Instrument/instr_snare1.png"},
    {"Snare drum 2", "Instrument/instr_snare2.png"},
    {"Snare drum 3", "Instrument/instr_snare3.png"},
    {"Pizza Box", "Instrument/instr_pizzabox.png"},
    {"Pandeiro", "Instrument/instr_tamburin.png"},
    {"Tambourine", "Instrument/instr_tambourine.png"},
    {"Bakestone", "Instrument/instr_bakerstone.png"},
    {"Rusty Bucket", "Instrument/instr_rustybucket.png"},
    {"LOFI Snare", "Instrument/instr_lofisnare.png"},
}};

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
    for (const InstrumentRow& row : instrumentRows) {
        style.icon = loadImageFromArchive(archive, row.icon);
        list.addItem(std::make_unique<QSListItem>(row.name, style));
    }
    list.attachItems();
}

} // namespace

InstrumentChooser::InstrumentChooser(AssetArchive& archive, juce::Component& window, QSList::Delegate& delegate) {
    setUpButton(button, archive);
    window.addAndMakeVisible(button);

    QSListStyle style = EditorStyles::makePopupListStyle(archive);
    style.columns = 3;
    style.rowHeight = iconSize;
    style.rowGap = 10;
    style.listButton = &button;
    list.setup(style, &window, &delegate);
    addRows(list, archive);
}

} // namespace vispel
