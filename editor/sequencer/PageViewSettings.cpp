/*
 * Writes the page's settings as seven int32 values and lays stored ones over existing settings.
 * Both directions go through the values in the same order, with no tags between them, so a change
 * of order in one has to be made in the other, and data stored before it would be misread.
 */
#include "editor/sequencer/PageViewSettings.h"

#include "editor/sequencer/BeatGrid.h"
#include "engine/storage/ByteWriter.h"

namespace vispel {

namespace {

constexpr std::size_t storedSize = 7 * sizeof(std::int32_t);

void readSwitch(ByteReader& reader, bool& state) {
    // An absent value would compare unequal to 0 and turn the switch on; the size check in
    // overlaidWith rules that out.
    state = reader.read<std::int32_t>() != 0;
}

template <typename Choice>
void readChoice(ByteReader& reader, Choice& choice, Choice last) {
    const auto stored = reader.read<std::int32_t>();
    // An empty optional compares less than 0, so it is refused just as a negative number is.
    if (stored >= 0 && stored <= static_cast<int>(last))
        choice = static_cast<Choice>(*stored);
}

} // namespace

juce::MemoryBlock PageViewSettings::toData() const {
    juce::MemoryBlock data;
    ByteWriter writer(data);
    writer.write<std::int32_t>(static_cast<int>(tools.tool));
    for (const bool state : {tools.horizontalDragging, tools.snapToGrid, tools.verticalDragging, tools.fine})
        writer.write<std::int32_t>(state ? 1 : 0);
    writer.write<std::int32_t>(static_cast<int>(viewMode));
    writer.write<std::int32_t>(gridRow);
    return data;
}

PageViewSettings PageViewSettings::overlaidWith(Bytes data) const {
    PageViewSettings result = *this;
    if (data.size() < storedSize)
        return result;

    ByteReader reader(data);
    readChoice(reader, result.tools.tool, EditMode::remove);
    readSwitch(reader, result.tools.horizontalDragging);
    readSwitch(reader, result.tools.snapToGrid);
    readSwitch(reader, result.tools.verticalDragging);
    readSwitch(reader, result.tools.fine);
    readChoice(reader, result.viewMode, ViewMode::secondOneShots);
    readChoice(reader, result.gridRow, static_cast<int>(GridMenuOrder.size()) - 1);
    return result;
}

} // namespace vispel
