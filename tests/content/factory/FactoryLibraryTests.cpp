// What the build has written, as the plug-in finds, shows and plays it.

#include "content/factory/FactoryPreset.h"
#include "engine/RivlonAudioProcessor.h"
#include "host/Player.h"
#include "tests/support/Audio.h"

#include <gmock/gmock.h>

#include <set>

namespace vispel::content {
namespace {

using namespace test;

// Slot n is played by key 48 + n, so slot 3 answers to key 51.
constexpr int firstSlotKey = 48;

auto isBetween(float lowest, float highest) {
    return testing::AllOf(testing::Ge(lowest), testing::Le(highest));
}

// User categories are left out, so items that a user has saved on the same machine do not affect
// the tests. The items keep their category and item index, which payloadOf() needs to find their
// data.
std::vector<LibraryItem> factoryItemsOf(const FileLibrary& library) {
    std::vector<LibraryItem> items;
    for (const LibraryCategory& category : library.getCategories())
        if (!category.isUser)
            items.insert(items.end(), category.items.begin(), category.items.end());
    return items;
}

// value() throws if nothing could be loaded, which fails the running test instead of passing on an
// empty block.
juce::MemoryBlock payloadOf(const FileLibrary& library, const LibraryItem& item) {
    return library.loadItemData(item.categoryIndex, item.itemIndex).value();
}

// Measures the first channel. Silence gives JUCE's floor of -100 dB rather than minus infinity, so
// differences between two levels stay finite.
float rmsDbOf(const Audio& audio) {
    return juce::Decibels::gainToDecibels(audio.getRMSLevel(0, 0, audio.getNumSamples()));
}

struct FactoryLibrary : testing::Test {
    void load(const LibraryItem& preset) { processor.readState(asBytes(payloadOf(presets, preset)), true); }

    /// Holds a slot's key from the start of the song for one pass, and leaves no voice ringing.
    Audio playSlot(host::Player& player, int slot) {
        // The length is in beats. Four beats at 180 bpm and 44100 Hz, for example, take 4 * 14700
        // = 58800 samples.
        const int beats = sequencer.strokeLists[static_cast<std::size_t>(slot)].getLength();
        const auto numSamples = static_cast<int>(beats * player.samplesPerBeat());
        player.transport.playing = true;
        // The slots follow the host's beat, so without going back to 0 a slot would start wherever
        // the previous one had stopped.
        player.transport.positionBeats = 0;
        Audio audio = player.play(
            numSamples, midiOf({press(0, firstSlotKey + slot), release(numSamples - 1, firstSlotKey + slot)}));
        // Has to come after the audio is taken. Without it, the tail of this slot would be counted
        // in the level of the next.
        processor.engine.prepare(processor.getSampleRate());
        return audio;
    }

    /// Variants and humanising are random. The presets keep well inside these limits, so chance does not decide.
    void expectUsablePeaks(host::Player& player) {
        // The limits of -15 and -1 dB are peaks of about 0.18 and 0.89 of full scale.
        for (int slot = 0; slot < Sequencer::numSlots; ++slot)
            EXPECT_THAT(juce::Decibels::gainToDecibels(peakOf(playSlot(player, slot))), isBetween(-15, -1))
                << "slot " << slot;
    }

    // Has to stay above the references below: members are initialised in the order of their
    // declaration, and these bind to parts of the processor.
    RivlonAudioProcessor processor{juce::File(VISPEL_DATA_DIR)};
    Sequencer& sequencer = processor.engine.sequencer;
    FileLibrary& presets = processor.presetLibrary;
    FileLibrary& sequences = processor.engine.sequenceLibrary;
};

TEST_F(FactoryLibrary, ThePluginStartsWithTheCardboardPipeMenu) {
    // Nothing is loaded first, so this is the preset that the constructor alone has selected.
    const LibraryItem preset = presets.getCurrentItem();
    EXPECT_TRUE(preset.valid);
    EXPECT_EQ(preset.name, "Cardboard Pipe Menu");
    EXPECT_EQ(preset.categoryIndex + preset.itemIndex, 0);
    EXPECT_STREQ(InstrumentArchiveTable[static_cast<std::size_t>(processor.engine.getCurrentInstrument())].archive,
                 "CardboardPipe.qsa");
}

TEST_F(FactoryLibrary, EverySequenceIsAWholeGrooveAndNoneIsACopy) {
    std::set<juce::String> grooves;
    for (const LibraryItem& item : factoryItemsOf(sequences)) {
        SCOPED_TRACE(item.name);
        // Each sequence replaces the previous one in slot 0, so the references below always show
        // the one just read.
        ASSERT_TRUE(sequencer.readSlotData(0, asBytes(payloadOf(sequences, item))));
        const EventList& events = sequencer.strokeLists[0];
        const Envelope& envelope = sequencer.envelopes[0];

        // An empty list ends the test here, before minmax, which must not be given an empty range.
        for (const EventKind kind : eventKinds)
            ASSERT_FALSE(events.getList(kind).getNodes().empty());
        // A copy, since the hits of the second lane are appended to it.
        auto hits = events.getList(EventKind::oneShots1).getNodes();
        std::ranges::copy(events.getList(EventKind::oneShots2).getNodes(), std::back_inserter(hits));
        const auto [ghost, accent] = std::ranges::minmax(hits, {}, &EventNode::velocity);
        EXPECT_LT(ghost.velocity, 0.5f);
        EXPECT_GT(accent.velocity, 0.75f);

        // A small y is a fast brush: a speed digit d lies at 1 - d / 9. Digits three apart differ
        // by 0.33 and pass, digits two apart differ by 0.22 and fail.
        const auto [fastest, slowest] = std::ranges::minmax(envelope.getPoints(), {}, &EnvelopePoint::y);
        EXPECT_GT(slowest.y - fastest.y, 0.3f);
        EXPECT_EQ(envelope.getLength(), events.getLength());

        // The strokes and hits alone make up the key, without the speed curve. Two sequences that
        // differ just in brush speed therefore count as copies.
        juce::MemoryBlock groove;
        events.writeToData(groove);
        EXPECT_TRUE(grooves.insert(groove.toBase64Encoding()).second);
    }
    EXPECT_GE(grooves.size(), 48u);
}

TEST_F(FactoryLibrary, PresetsHoldTwelveNamedSequencesOnTheSongsBeatsAndLeaveNothingUnused) {
    // Starts at zero for each instrument, so one without a preset is caught by the check after the
    // loop.
    std::array<int, instrumentCount> presetCounts{};
    std::set<juce::String> usedSequences;
    for (const LibraryItem& preset : factoryItemsOf(presets)) {
        SCOPED_TRACE(preset.name);
        load(preset);
        ++presetCounts[static_cast<std::size_t>(processor.engine.getCurrentInstrument())];

        std::set<juce::String> names;
        for (std::size_t slot = 0; slot < Sequencer::numSlots; ++slot) {
            // A preset refers to its sequences by hashes of category and name. A hash that matches
            // no item of the library stops the test.
            ASSERT_TRUE(sequences.selectItemByNameHashes(sequencer.sequenceCategoryHash[slot],
                                                         sequencer.sequenceNameHash[slot]));
            const LibraryItem named = sequences.getCurrentItem();
            juce::MemoryBlock held;
            sequencer.writeSlotData(static_cast<int>(slot), held);
            // The slot, written out again, must equal the library's data byte for byte, so a
            // preset cannot carry an outdated version of a sequence.
            EXPECT_TRUE(held == payloadOf(sequences, named)) << named.name;
            EXPECT_EQ(sequencer.strokeLists[slot].mode, WrapMode::hostBeat);
            EXPECT_EQ(sequencer.envelopes[slot].mode, WrapMode::hostBeat);
            names.insert(named.name);
        }
        // Falls short if a preset uses one sequence in two slots. It has to be checked before the
        // merge, which moves names out of this set.
        EXPECT_EQ(std::ssize(names), Sequencer::numSlots);
        usedSequences.merge(names);
    }
    EXPECT_THAT(presetCounts, testing::Each(testing::Ge(2)));
    // Names are collected once however many presets use them, so a factory sequence that no preset
    // uses makes this count too small.
    EXPECT_EQ(usedSequences.size(), factoryItemsOf(sequences).size());
}

TEST_F(FactoryLibrary, TheFirstPresetKeepsItsLevelAtAnyUsualTempoAndRate) {
    // One beat lasts 48000 samples in the first row and 24000 in the second.
    const struct { double tempoBpm, sampleRateHz; } cases[] = {{60, 48000}, {240, 96000}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.tempoBpm);
        host::Player player(processor, row.sampleRateHz);
        player.transport.tempoBpm = row.tempoBpm;
        expectUsablePeaks(player);
    }
}

/// One category of presets. A brisk tempo piles the hits up, and is quick to play.
struct FactoryPresets : FactoryLibrary, testing::WithParamInterface<int> {
    FactoryPresets() { player.transport.tempoBpm = 180; }

    /// The level of each slot, with the effects off and without the sounds that `mutedGains` control.
    std::vector<float> dryLevelsDb(const LibraryItem& preset, std::initializer_list<parameter::Index> mutedGains) {
        // The preset is loaded before anything is switched off, because its own settings would
        // otherwise replace the changes. Loading it again in each call also brings back the gains
        // that an earlier call had muted.
        load(preset);
        processor.setRoomOff(true);
        processor.setReverbOff(true);
        for (const parameter::Index gain : mutedGains)
            processor.getParameters()[gain]->setValue(0);

        std::vector<float> levels;
        for (int slot = 0; slot < Sequencer::numSlots; ++slot)
            levels.push_back(rmsDbOf(playSlot(player, slot)));
        return levels;
    }

    host::Player player{processor, 44100};
    const juce::Array<LibraryItem> items = presets.getItems(GetParam());
};

TEST_P(FactoryPresets, EverySlotIsNeitherFaintNorNearClipping) {
    // An empty category would pass both tests of this suite unnoticed, as their loops would not
    // run.
    ASSERT_FALSE(items.isEmpty());
    for (const LibraryItem& preset : items) {
        SCOPED_TRACE(preset.name);
        load(preset);
        expectUsablePeaks(player);
    }
}

TEST_P(FactoryPresets, NeitherSweepNorHitsDrownTheOther) {
    using namespace parameter;
    for (const LibraryItem& preset : items) {
        // The preset is played twice, once with the hits muted and once with the brush muted, and
        // the two levels are compared slot by slot. A sweep at -30 dB against hits at -20 dB gives
        // -10, which is within the limits.
        const auto sweepDb = dryLevelsDb(preset, {oneShot1Gain, oneShot2Gain, oneShot3Gain, oneShot4Gain});
        const auto hitsDb = dryLevelsDb(preset, {brushGain, brushOnGain, brushOffGain});
        // Unweighted, so the lower limit allows for deep drums, whose bass counts for more than it masks.
        for (std::size_t slot = 0; slot < Sequencer::numSlots; ++slot)
            EXPECT_THAT(sweepDb[slot] - hitsDb[slot], isBetween(-15, 3)) << preset.name << ", slot " << slot;
    }
}

// Runs the suite once for each category in the list that the code holds, with the category's index
// as the parameter. The end of the range is excluded.
INSTANTIATE_TEST_SUITE_P(Category, FactoryPresets, testing::Range(0, static_cast<int>(factoryPresets().size())));

} // namespace
} // namespace vispel::content
