/*
 * Writes the factory sequences and presets as numbered files, by setting up one processor and
 * having it save itself. Each sequence is loaded into slot 0 and saved from there. Each preset
 * sets the controls, then fills its slots from the same sequences, looked up by name, before the
 * whole state is saved. Because the processor is shared, each step has to overwrite what the one
 * before left behind.
 */
#include "content/factory/FactoryFolders.h"

#include "content/factory/Require.h"
#include "content/packing/OutputFile.h"
#include "engine/RivlonAudioProcessor.h"

#include <map>

namespace vispel::content {
namespace {

/// Fills an emptied folder as a file library reads it, and numbers categories and items in the order of their coming.
class LibraryWriter {
public:
    // Takes the folder away first, so that items dropped or renumbered since the last run do not
    // stay beside the new ones.
    LibraryWriter(const juce::File& libraryFolder, const FileLibrary& library)
        : folder(libraryFolder), extension(library.getExtension()) {
        require(folder.deleteRecursively(), "Cannot remove " + folder.getFullPathName());
    }

    void add(const juce::String& category, const juce::String& name, const juce::MemoryBlock& payload) {
        require(FileLibrary::isLegalItemName(category) && FileLibrary::isLegalItemName(name),
                category + ", " + name + ": no file can have that name");
        categories.addIfNotAlreadyThere(category);
        const auto categoryFolder = folder.getChildFile(numbered(categories.indexOf(category) + 1, category));
        // Counts within the category, and a new entry starts at 0. A second item Slow in the first
        // category Ballads goes to 01_Ballads/02_Slow, plus the extension.
        const int number = ++itemCounts[category];
        writeItemFile(categoryFolder.getChildFile(numbered(number, name) + "." + extension), payload);
    }

private:
    // Two digits keep the names sorted up to 99: 7 becomes 07, while 100 stays as it is.
    static juce::String numbered(int number, const juce::String& name) {
        return juce::String(number).paddedLeft('0', 2) + "_" + name;
    }

    const juce::File folder;
    const juce::String extension;
    juce::StringArray categories;
    std::map<juce::String, int> itemCounts;
};

void fillSlot(Sequencer& sequencer, std::size_t slot, const FactorySequence& sequence) {
    sequencer.strokeLists[slot].load(sequence.events);
    sequencer.envelopes[slot].load(sequence.envelope);
    // Hashes of the same two names under which the sequence is filed.
    sequencer.sequenceCategoryHash[slot] = sequence.category.hashCode();
    sequencer.sequenceNameHash[slot] = sequence.name.hashCode();
    // However early or late its key is pressed, the groove falls on the song's beats.
    sequencer.strokeLists[slot].mode = sequencer.envelopes[slot].mode = WrapMode::hostBeat;
}

void fillSlots(Sequencer& sequencer, const FactoryPreset& preset, std::span<const FactorySequence> sequences) {
    for (std::size_t slot = 0; slot < preset.slots.size(); ++slot) {
        const juce::String name(preset.slots[slot]);
        // Only the name counts, not the category, so of two sequences with one name the first is
        // taken.
        const auto sequence = std::ranges::find(sequences, name, &FactorySequence::name);
        require(sequence != sequences.end(), juce::String(preset.name) + ": no sequence is called \"" + name + "\"");
        fillSlot(sequencer, slot, *sequence);
    }
}

/// The setting at which one of the engine's linear parameter mappings gives `wanted`.
float settingFor(float (*mapping)(float), float wanted) {
    // With a mapping from 2 to 10, a wanted 4 gives 0.25. A value beyond the mapping's ends falls
    // outside 0 to 1, which setControls refuses.
    return juce::jmap(wanted, mapping(0), mapping(1), 0.0f, 1.0f);
}

ParameterValues parametersOf(const FactoryPreset& preset) {
    using namespace parameter;
    ParameterValues values{};
    // Starts from the defaults, so that controls a preset does not mention get a known value. The
    // table's rows must stand in the order of Index, by which the values are looked up below.
    std::ranges::transform(PluginParameterTable, values.begin(),
                           [](const ParameterRow& row) { return ParameterRangeMap::storedValue(row.defaultValue); });

    // Raises relative to the default, with the stored value taken as a linear gain. From 0.5, 6 dB
    // gives 0.998, while 7 dB gives 1.12, which setControls refuses.
    const auto raise = [&values](std::initializer_list<Index> gains, float decibels) {
        for (const Index gain : gains)
            values[gain] *= juce::Decibels::decibelsToGain(decibels);
    };
    raise({brushGain, brushOnGain, brushOffGain}, preset.mix.sweepDb);
    raise({oneShot1Gain, oneShot2Gain, oneShot3Gain, oneShot4Gain}, preset.mix.hitsDb);
    raise({mainVolume}, preset.mix.volumeDb);
    raise({bassGain}, preset.tone.bassDb);
    raise({midsGain}, preset.tone.midsDb);
    raise({trebleGain}, preset.tone.trebleDb);

    for (const Index curve : {oneShot1Curve, oneShot2Curve, oneShot3Curve, oneShot4Curve})
        values[curve] = settingFor(toKeySetCurve, factoryHitCurve);
    // 12 semitones ask for a ratio of 2, -12 for 0.5.
    values[pitch] = settingFor(toPitchRatio, std::exp2(preset.tone.semitones / 12));
    // Moves -1 to 1 onto 0 to 1, with 0 at 0.5.
    values[harmonics] = (preset.tone.harmonics + 1) / 2;
    values[roomLevel] = preset.room.level;
    values[reverbLevel] = preset.reverb.level;
    values[reverbDecay] = settingFor(toDecaySeconds, preset.reverb.decaySeconds);
    return values;
}

void setControls(RivlonAudioProcessor& processor, const FactoryPreset& preset) {
    processor.selectInstrument(static_cast<int>(preset.instrument));
    processor.setRoomIndex(static_cast<int>(preset.room.choice));
    processor.loadReverbCharacter(static_cast<int>(preset.reverb.choice));

    const ParameterValues values = parametersOf(preset);
    for (auto* control : processor.getParameters()) {
        const float value = values[static_cast<std::size_t>(control->getParameterIndex())];
        // Checked before the control is set, in a form that refuses NaN too.
        require(value >= 0 && value <= 1,
                juce::String(preset.name) + ": " + control->getName(100) + " does not go that far");
        control->setValue(value);
    }
}

} // namespace

void writeFactoryFolders(const juce::File& productFolder, std::span<const FactorySequence> sequences,
                         std::span<const PresetCategory> presetCategories) {
    // The plug-in saves every item itself. It finds no data here, so nothing that is installed can get into them.
    const auto processor = std::make_unique<RivlonAudioProcessor>(productFolder.getNonexistentChildFile("none", ""));
    Sequencer& sequencer = processor->engine.sequencer;

    LibraryWriter sequenceWriter(productFolder.getChildFile("Factory Sequences"), processor->engine.sequenceLibrary);
    // The order of the span decides the numbers in the file names.
    for (const FactorySequence& sequence : sequences) {
        fillSlot(sequencer, 0, sequence);
        juce::MemoryBlock payload;
        sequencer.writeSlotData(0, payload);
        sequenceWriter.add(sequence.category, sequence.name, payload);
    }

    LibraryWriter presetWriter(productFolder.getChildFile("Factory Presets"), processor->presetLibrary);
    for (const PresetCategory& category : presetCategories) {
        for (const FactoryPreset& preset : category.presets) {
            setControls(*processor, preset);
            fillSlots(sequencer, preset, sequences);
            juce::MemoryBlock payload;
            processor->writeState(payload, true);
            presetWriter.add(category.name, preset.name, payload);
        }
    }
}

} // namespace vispel::content
