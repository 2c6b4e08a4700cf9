// A state is the engine's part and then the processor's:
//
//     88    parameters 0 to 21
//     16    room, reverb character, room off, reverb off
//     12    tab, split position, modulation controller
//      8    parameters 22 and 23
//    364    reserved
//      8    hashes of the current preset's category and name; only in a host's state, and only if there is one

#include "engine/RivlonAudioProcessor.h"
#include "engine/storage/ByteWriter.h"

#include <cstdio>

namespace vispel {
namespace {

constexpr int leadingParameterCount = 22;
constexpr std::size_t reservedBytes = 91 * sizeof(std::int32_t);

/// A field that is cut short reads as 0, and so does everything after it.
template <typename Number>
Number readOrZero(ByteReader& reader) {
    const auto value = reader.read<Number>();
    if (!value)
        reader.skip(sizeof(Number));
    return value.value_or(Number{});
}

void restore(juce::AudioProcessorParameter& target, float stored) {
    target.setValue(std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : target.getDefaultValue());
}

} // namespace

void RivlonAudioProcessor::writeState(juce::MemoryBlock& destination, bool forPreset) const {
    const juce::ScopedLock lock(stateLock);
    engine.writeState(destination);

    ByteWriter writer(destination);
    const auto values = readParameters();
    for (const float value : std::span(values).first<leadingParameterCount>())
        writer.write<float>(value);
    writer.write<std::int32_t>(getRoomIndex());
    writer.write<std::int32_t>(getReverbCharacter());
    writer.write<std::int32_t>(isRoomOff());
    writer.write<std::int32_t>(isReverbOff());
    writer.write<std::int32_t>(selectedTab);
    writer.write<float>(dividerPosition);
    writer.write<std::int32_t>(engine.modController);
    for (const float value : std::span(values).subspan<leadingParameterCount>())
        writer.write<float>(value);
    writer.writeZeros(reservedBytes);

    if (const auto preset = presetLibrary.getCurrentItem(); preset.valid && !forPreset) {
        writer.write<std::int32_t>(presetLibrary.getCategoryName(preset.categoryIndex).hashCode());
        writer.write<std::int32_t>(preset.name.hashCode());
    }
}

void RivlonAudioProcessor::readState(Bytes data, bool forPreset) {
    if (!applyState(data, forPreset))
        return;
    // Only now that our lock is free is the host called: it may answer by asking for the state on another thread.
    for (auto* each : getParameters())
        each->sendValueChangedMessageToListeners(each->getValue());
    sendChangeMessage();
}

/// False if the state ends before the processor's part.
bool RivlonAudioProcessor::applyState(Bytes data, bool forPreset) {
    const juce::ScopedLock lock(stateLock);
    ByteReader reader(data);
    selectInstrument(engine.readState(reader, !forPreset));
    if (reader.atEnd()) {
        std::fputs("proc exhausted\n", stdout);
        return false;
    }

    readProcessorPart(reader, forPreset);
    if (!forPreset && !reader.atEnd())
        readPresetIdentity(reader.remaining());
    master.syncGainsToParameters();
    return true;
}

void RivlonAudioProcessor::readProcessorPart(ByteReader& reader, bool forPreset) {
    const std::span parameters(getParameters().begin(), parameter::count);
    for (auto* each : parameters.first<leadingParameterCount>())
        restore(*each, reader.atEnd() ? each->getDefaultValue() : readOrZero<float>(reader));

    setRoomIndex(readOrZero<std::int32_t>(reader));
    loadReverbCharacter(readOrZero<std::int32_t>(reader));
    setRoomOff(readOrZero<std::int32_t>(reader) != 0);
    setReverbOff(readOrZero<std::int32_t>(reader) != 0);

    if (const auto tab = readOrZero<std::int32_t>(reader); !forPreset)
        selectedTab = juce::isPositiveAndBelow(tab, tabCount) ? tab : 0;
    if (const auto split = readOrZero<float>(reader); !forPreset && split > 0 && split < 1)
        dividerPosition = split;
    if (const auto controller = readOrZero<std::int32_t>(reader); controller > 0)
        engine.modController = controller;

    for (auto* each : parameters.subspan<leadingParameterCount>())
        restore(*each, readOrZero<float>(reader));
    reader.skip(reservedBytes);
}

void RivlonAudioProcessor::readPresetIdentity(Bytes part) {
    juce::MemoryBlock padded(part.data(), part.size());
    padded.ensureSize(2 * sizeof(std::int32_t), true);
    ByteReader reader(asBytes(padded));
    const auto categoryHash = readOrZero<std::int32_t>(reader);
    const auto nameHash = readOrZero<std::int32_t>(reader);
    if (!presetLibrary.selectItemByNameHashes(categoryHash, nameHash))
        presetLibrary.invalidateCurrentItem();
}

} // namespace vispel
