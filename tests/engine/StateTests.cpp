/*
 * Checks how the processor reads a saved state and writes it again. The tests start from a
 * complete StateBytes block, change or cut it at a named offset, load it into a processor, and
 * then look at the fields or at the bytes saved afterwards. Complete states must come back
 * unchanged, while short, out-of-range or damaged ones must fall back to usable values. The last
 * test adds preset files on disk, to see how a state names its preset.
 */
#include "content/packing/OutputFile.h"
#include "tests/support/ProcessorRig.h"
#include "tests/support/StateBytes.h"

#include <gtest/gtest.h>

namespace vispel::test {
namespace {

using At = StateBytes;

/// Loads a state, and returns the debug lines that it printed.
std::string load(ProcessorRig& rig, const StateBytes& state) {
    // GoogleTest allows one stdout capture at a time, so this helper can't be called while another
    // capture is open.
    testing::internal::CaptureStdout();
    state.loadInto(rig.processor);
    return testing::internal::GetCapturedStdout();
}

TEST(State, EveryFieldLandsInItsPlaceAndComesBackByteForByte) {
    ProcessorRig rig;
    const StateBytes state;
    EXPECT_EQ(load(rig, state), "");
    EXPECT_EQ(rig.state(), state.block) << "saved again before any block has run";
    rig.player.play(512);
    EXPECT_EQ(rig.state(), state.block);

    EXPECT_EQ(rig.sequencer.getEnvelopeSlot(), 7);
    EXPECT_EQ(rig.sequencer.getPatternSlot(), 5);
    EXPECT_TRUE(rig.sequencer.followLock[0] && !rig.sequencer.followLock[1]);
    EXPECT_EQ(rig.sequencer.envelopes[3].mode, WrapMode::hostBeat);
    EXPECT_EQ(rig.sequencer.strokeLists[3].offset, 6);
    EXPECT_EQ(rig.sequencer.sequenceNameHash[3], -2003);
    EXPECT_EQ(rig.processor.engine.getCurrentInstrument(), 1);
    EXPECT_EQ(rig.processor.engine.modController, 11);
    EXPECT_EQ(rig.processor.getRoomIndex(), 4);
    EXPECT_EQ(rig.processor.getReverbCharacter(), 2);
    EXPECT_TRUE(rig.processor.isRoomOff() && !rig.processor.isReverbOff());
    for (int index = 0; index < parameter::count; ++index)
        EXPECT_EQ(rig.get(index), StateBytes::parameterValue(index));
}

TEST(State, APresetLeavesWhatBelongsToTheProject) {
    ProcessorRig rig;
    // The true marks the block as a preset. The room is still taken from it, but the tab, divider,
    // pattern slot and view settings keep the values of a new processor.
    rig.processor.readState(asBytes(StateBytes().block), true);
    EXPECT_EQ(rig.processor.getRoomIndex(), 4);
    EXPECT_EQ(rig.processor.selectedTab, 0);
    EXPECT_EQ(rig.processor.dividerPosition, 0.4f);
    EXPECT_EQ(rig.sequencer.getPatternSlotToStore(), 0);
    EXPECT_TRUE(rig.processor.engine.getViewSettings().isEmpty());
}

TEST(State, ALoadSetsTheVolumeAtOnce) {
    ProcessorRig rig;
    // Parameters are floats of 4 bytes, so number i lies at parametersAt + 4 * i. The very first
    // block must be exactly 0; a glide down from the earlier volume would let the note through.
    const auto silenced = StateBytes().put(At::parametersAt + 4 * parameter::mainVolume, 0.0f);
    silenced.loadInto(rig.processor);
    EXPECT_EQ(peakOf(rig.player.play(512, midiOf({press(0, 60)}))), 0);
}

TEST(State, AShortEnginePartIsReadAsFarAsItGoes) {
    // A field that is cut anywhere counts as missing. One byte short of instrumentAt, the last
    // offset stays 0; with three bytes more it is 22, but the instrument, now lacking its own last
    // byte, is still 0. A last length of 8 means that the slot was not read, and 2 that it was.
    const struct {
        std::size_t size;
        const char* line;
        int lastLength, patternSlot, lastOffset, instrument;
    } cases[] = {
        {0, "Exhausted!\n", 8, 0, 0, 0},
        {At::afterSlots - 1, "Exhausted!\n", 8, 0, 0, 0},
        {At::afterSlots, "Exhausted!\n", 2, 0, 0, 0},
        {At::followLockAt, "Exhausted!\n", 2, 5, 0, 0},
        {At::modesAt - 1, "Exhausted..\n", 2, 5, 0, 0},
        {At::offsetsAt, "Exhausted.!\n", 2, 5, 0, 0},
        {At::instrumentAt - 1, "Exhausted.!1!\n", 2, 5, 0, 0},
        {At::instrumentAt + 3, "Exhausted.!.\n", 2, 5, 22, 0},
        {At::viewAt, "Exhausted.!.\n", 2, 5, 22, 1},
        {At::viewAt + 10, "", 2, 5, 22, 1},
        {At::parametersAt, "", 2, 5, 22, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.size);
        ProcessorRig rig;
        // Neither 0 nor 1, so a result of 0 shows that a missing instrument is reset, not left as
        // it was.
        rig.processor.selectInstrument(3);
        EXPECT_EQ(load(rig, StateBytes().cutAt(row.size)), row.line + std::string("proc exhausted\n"));
        EXPECT_EQ(rig.sequencer.strokeLists[11].getLength(), row.lastLength);
        EXPECT_EQ(rig.sequencer.getPatternSlotToStore(), row.patternSlot);
        EXPECT_EQ(rig.sequencer.strokeLists[11].offset, row.lastOffset);
        EXPECT_EQ(rig.processor.engine.getCurrentInstrument(), row.instrument);
        // View settings are taken whole or not at all: ten bytes past viewAt still give none.
        EXPECT_EQ(rig.processor.engine.getViewSettings().isEmpty(), row.size < At::parametersAt);
        EXPECT_EQ(rig.get(parameter::brushGain), 0.75f);
    }
}

TEST(State, AShortProcessorPartFallsBackFieldByField) {
    ProcessorRig rig;
    // The complete state goes first, so that a field which falls back can be told from one which
    // keeps its value. The room goes from 4 to 0, while the controller stays at 11.
    load(rig, StateBytes());
    // Six bytes hold the first parameter and half of the second.
    load(rig, StateBytes().cutAt(At::parametersAt + 6));
    EXPECT_EQ(rig.get(parameter::brushGain), StateBytes::parameterValue(0));
    EXPECT_EQ(rig.get(parameter::brushCurve), 0) << "cut in half";
    EXPECT_EQ(rig.get(parameter::reverbLevel), 0.2f) << "its default";
    EXPECT_EQ(rig.get(parameter::harmonics), 0);
    EXPECT_EQ(rig.processor.getRoomIndex(), 0);
    EXPECT_FALSE(rig.processor.isRoomOff());
    EXPECT_EQ(rig.processor.selectedTab, 0);
    EXPECT_EQ(rig.processor.dividerPosition, 0.625f);
    EXPECT_EQ(rig.processor.engine.modController, 11);
}

TEST(State, AValueOutOfRangeBecomesOneThatPlays) {
    // Floats are stored and compared as bit patterns, so one table serves both kinds of field.
    const auto bitsOf = [](float value) { return std::bit_cast<std::int32_t>(value); };
    // The replacement need not be the nearest valid value. A parameter of 1e9 is limited to 1, but
    // one that is not a number gets its default of 0.75, and instrument 18 becomes 0.
    const struct {
        const char* name;
        std::size_t at;
        std::int32_t stored, savedAgain;
    } cases[] = {
        {"instrument 18", At::instrumentAt, 18, 0},
        {"instrument -1", At::instrumentAt, -1, 0},
        {"slot 13", At::patternSlotAt, 13, 1},
        {"a negative slot asks for nothing", At::patternSlotAt, -5, 0},
        {"view settings too long", At::viewAt, 2969, 0},
        {"view settings of negative length", At::viewAt, -1, 0},
        {"parameter not a number", At::parametersAt, bitsOf(NAN), bitsOf(0.75f)},
        {"parameter deafening", At::parametersAt, bitsOf(1e9f), bitsOf(1)},
        {"room 9", At::roomAt, 9, 0},
        {"character -1", At::roomAt + 4, -1, 0},
        {"no such tab", At::tabAt, 2, 0},
        {"split at the edge", At::tabAt + 4, bitsOf(1), bitsOf(0.4f)},
        {"controller 0", At::tabAt + 8, 0, 1},
    };
    for (const auto& row : cases) {
        ProcessorRig rig;
        load(rig, StateBytes().put(row.at, row.stored));
        EXPECT_EQ(juce::readUnaligned<std::int32_t>(rig.state().begin() + row.at), row.savedAgain) << row.name;
    }
}

TEST(State, ADamagedFormLeavesItsWholeSlotAndSparesTheOthers) {
    ProcessorRig rig;
    constexpr std::size_t strokeByteCountAt = 8 + At::envelopeBytes;
    // The envelope lies before the damaged count and is dropped all the same, so a slot never
    // mixes loaded and default parts. Slot 1 still loads, so its position can't depend on that
    // count.
    load(rig, StateBytes().put(strokeByteCountAt, 1 << 20));
    EXPECT_EQ(rig.sequencer.strokeLists[0].getLength(), 8);
    EXPECT_EQ(rig.sequencer.envelopes[0].getLength(), 8);
    EXPECT_EQ(rig.sequencer.sequenceNameHash[0], 0);
    EXPECT_EQ(rig.sequencer.strokeLists[1].getLength(), 2);
    EXPECT_EQ(rig.processor.getRoomIndex(), 4);
}

TEST(State, NoDamagedWordMakesTheOutputUnsafe) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Any word may be read as a whole number or as a float, and these are extreme as either.
    // INT32_MAX is not a number when read as a float, and -3.0f is -1069547520 when read as an
    // integer.
    const std::int32_t poisons[] = {INT32_MIN, INT32_MAX, std::bit_cast<std::int32_t>(infinity),
                                    std::bit_cast<std::int32_t>(-3.0f), std::bit_cast<std::int32_t>(1e30f)};
    // Half-open byte ranges, walked one word at a time: offsetsAt to offsetsAt + 8 is two words.
    const std::pair<std::size_t, std::size_t> fieldsOfSlotZero[] = {{0, At::slotBytes},
                                                                    {At::afterSlots + 96, At::modesAt + 8},
                                                                    {At::offsetsAt, At::offsetsAt + 8},
                                                                    {At::parametersAt, At::tabAt + 20}};

    ProcessorRig rig;
    // A beat lasts 62.5 ms at this tempo, so even a short stretch of sound runs through more than
    // one.
    rig.player.transport.tempoBpm = 960;
    rig.player.transport.playing = true;
    testing::internal::CaptureStdout();
    // Offsets are collected because a failure reported inside the loop would print into the
    // captured output. One offset can appear once for each poison.
    std::vector<std::size_t> unsafeOffsets;
    for (const auto& [first, end] : fieldsOfSlotZero)
        for (std::size_t at = first; at < end; at += 4)
            for (const std::int32_t poison : poisons) {
                StateBytes().put(at, poison).loadInto(rig.processor);
                if (peakOf(rig.player.play(6144, midiOf({press(0, 48), release(6000, 48)}))) > 2)
                    unsafeOffsets.push_back(at);
            }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(unsafeOffsets, std::vector<std::size_t>{});
}

TEST(State, StartsWithTheDefaultPresetAndRemembersTheCurrentOneByName) {
    // Declared before the processor, and so destroyed after it.
    const TemporaryFolder folder;
    const auto general =
        AppDataFolder::getProductFolder(product::name, folder.get()).getChildFile("Factory Presets/01_General");
    // Room 8 tells this preset from the other, which has room 4 and must be the one loaded at the
    // start.
    content::writeItemFile(general.getChildFile("01_Mr. Kit.vispelpreset"), StateBytes().put(At::roomAt, 8).block);
    content::writeItemFile(general.getChildFile("02_Cardboard Pipe Menu.vispelpreset"), StateBytes().block);
    RivlonAudioProcessor processor(folder.get());
    const auto& library = processor.presetLibrary;
    EXPECT_EQ(processor.getRoomIndex(), 4);

    StateBytes().loadInto(processor);
    EXPECT_EQ(library.getCurrentItem().name, "Cardboard Pipe Menu") << "a state without hashes keeps the preset";

    // Two hashes in a row, of the folder's name and the preset's, both without their number
    // prefix.
    auto named = StateBytes().put(At::presetHashesAt, juce::String("General").hashCode());
    named.put(At::presetHashesAt + 4, juce::String("Mr. Kit").hashCode()).loadInto(processor);
    juce::MemoryBlock chunk, preset;
    processor.getStateInformation(chunk);
    processor.writeState(preset, true);
    EXPECT_EQ(library.getCurrentItem().name, "Mr. Kit");
    // The hashes only select the current item. The preset file is not loaded, or its room 8 would
    // show up here.
    EXPECT_EQ(chunk, named.block);
    // Saved as a preset, the state carries no hashes.
    EXPECT_EQ(preset, StateBytes().block);

    // A hash that matches no preset must clear the current item, not leave the former one
    // standing.
    named.put(At::presetHashesAt + 4, 12345).loadInto(processor);
    EXPECT_FALSE(library.getCurrentItem().valid);
}

} // namespace
} // namespace vispel::test
