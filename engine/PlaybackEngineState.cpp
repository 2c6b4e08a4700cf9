// The engine's part of a state. It has no version: a reader tells what is there by the length alone.
//
//     12 x  counted envelope, counted stroke list, hashes of the sequence's category and name
//     96    reserved
//      8    envelope slot, pattern slot
//      8    the two flags of the follow lock, second first
//     96    12 x wrap mode of the envelope and of the stroke list
//     96    12 x offset of the envelope and of the stroke list
//      4    instrument
//   2972    counted view settings, padded with zeros

#include "engine/PlaybackEngine.h"
#include "engine/storage/ByteWriter.h"

#include <cstdio>

namespace vispel {
namespace {

constexpr std::size_t wordBytes = sizeof(std::int32_t);
constexpr std::size_t reservedWords = 24;
constexpr std::size_t viewSettingsCapacity = 2968;
constexpr std::size_t timelineCount = 2 * Sequencer::numSlots;

/// Each slot's envelope and then its stroke list: the order in which their modes and offsets are stored.
template <typename AnySequencer>
auto& timelineAt(AnySequencer& sequencer, std::size_t index) {
    using Result = std::conditional_t<std::is_const_v<AnySequencer>, const Timeline, Timeline>;
    return index % 2 == 0 ? static_cast<Result&>(sequencer.envelopes[index / 2]) : sequencer.strokeLists[index / 2];
}

/// Ends the reading: nothing is left for whoever reads next.
bool giveUp(ByteReader& reader, const char* debugLine) {
    reader.skip(reader.remaining().size());
    std::fputs(debugLine, stdout);
    return false;
}

/// Applies a part of `wordCount` words if it is there whole. True if the state goes on after it.
template <std::size_t wordCount, typename Apply>
bool readWords(ByteReader& reader, const char* debugLine, Apply apply) {
    if (reader.remaining().size() < wordCount * wordBytes)
        return giveUp(reader, debugLine);
    std::array<std::int32_t, wordCount> words{};
    for (auto& word : words)
        word = reader.read<std::int32_t>().value_or(0);
    apply(words);
    return !reader.atEnd() || giveUp(reader, debugLine);
}

} // namespace

void PlaybackEngine::writeState(juce::MemoryBlock& destination) const {
    ByteWriter writer(destination);
    const auto writeForm = [&writer](const auto& source) {
        juce::MemoryBlock form;
        source.writeToData(form);
        writer.writeCountedBytes(asBytes(form));
    };
    for (std::size_t slot = 0; slot < Sequencer::numSlots; ++slot) {
        writeForm(sequencer.envelopes[slot]);
        writeForm(sequencer.strokeLists[slot]);
        writer.write<std::int32_t>(sequencer.sequenceCategoryHash[slot]);
        writer.write<std::int32_t>(sequencer.sequenceNameHash[slot]);
    }

    writer.writeZeros(reservedWords * wordBytes);
    writer.write<std::int32_t>(sequencer.getEnvelopeSlotToStore());
    writer.write<std::int32_t>(sequencer.getPatternSlotToStore());
    writer.write<std::int32_t>(sequencer.followLock[1]);
    writer.write<std::int32_t>(sequencer.followLock[0]);
    for (std::size_t i = 0; i < timelineCount; ++i)
        writer.write<std::int32_t>(static_cast<std::int32_t>(timelineAt(sequencer, i).mode.load()));
    for (std::size_t i = 0; i < timelineCount; ++i)
        writer.write<std::int32_t>(timelineAt(sequencer, i).offset);
    writer.write<std::int32_t>(currentInstrument);

    auto view = getViewSettings();
    view.setSize(std::min(view.getSize(), viewSettingsCapacity));
    writer.writeCountedBytes(asBytes(view));
    writer.writeZeros(viewSettingsCapacity - view.getSize());
}

int PlaybackEngine::readState(ByteReader& reader, bool full) {
    int instrument = 0;
    const auto requestSlots = [&](const auto& words) {
        if (!full)
            return;
        sequencer.requestEnvelopeSlot(words[reservedWords]);
        sequencer.requestPatternSlot(words[reservedWords + 1]);
    };
    const auto setFollowLock = [&](const auto& words) {
        sequencer.followLock[1] = words[0] != 0;
        sequencer.followLock[0] = words[1] != 0;
    };
    const auto setModes = [&](const auto& words) {
        for (std::size_t i = 0; i < timelineCount; ++i)
            timelineAt(sequencer, i).mode = static_cast<WrapMode>(words[i]);
    };
    const auto setOffsets = [&](const auto& words) {
        for (std::size_t i = 0; i < timelineCount; ++i)
            timelineAt(sequencer, i).offset = words[i];
    };
    const auto chooseInstrument = [&](const auto& words) { instrument = words[0]; };

    const bool reachesViewSettings = readSlotRecords(reader) &&
                                     readWords<reservedWords + 2>(reader, "Exhausted!\n", requestSlots) &&
                                     readWords<2>(reader, "Exhausted..\n", setFollowLock) &&
                                     readWords<timelineCount>(reader, "Exhausted.!\n", setModes) &&
                                     readWords<timelineCount>(reader, "Exhausted.!1!\n", setOffsets) &&
                                     readWords<1>(reader, "Exhausted.!.\n", chooseInstrument);
    if (reachesViewSettings && full)
        readViewSettings(reader.remaining());
    reader.skip(wordBytes + viewSettingsCapacity);
    return instrument;
}

bool PlaybackEngine::readSlotRecords(ByteReader& reader) {
    constexpr auto debugLine = "Exhausted!\n";
    for (std::size_t slot = 0; slot < Sequencer::numSlots; ++slot) {
        const auto envelopeBytes = reader.readCountedBytes();
        const auto eventBytes = envelopeBytes ? reader.readCountedBytes() : std::nullopt;
        if (!eventBytes)
            return giveUp(reader, debugLine);

        // Half a slot would be a groove that nobody wrote, so one damaged form leaves all of it as it was.
        const auto replaceSlot = [&](const auto& hashes) {
            const auto envelope = Envelope::parse(*envelopeBytes);
            const auto events = EventList::parse(*eventBytes);
            if (!envelope || !events)
                return;
            sequencer.envelopes[slot].load(*envelope);
            sequencer.strokeLists[slot].load(*events);
            sequencer.sequenceCategoryHash[slot] = hashes[0];
            sequencer.sequenceNameHash[slot] = hashes[1];
        };
        if (!readWords<2>(reader, debugLine, replaceSlot))
            return false;
    }
    return true;
}

void PlaybackEngine::readViewSettings(Bytes part) {
    const auto settings = ByteReader(part).readCountedBytes();
    if (settings && settings->size() <= viewSettingsCapacity)
        setViewSettings({settings->data(), settings->size()});
}

} // namespace vispel
