/*
 * Defines the kinds of input that are fuzzed, each with a function that makes seeds and one that
 * exercises an input. States, sequences and items are loaded, saved, loaded again after a reset
 * and compared, and then played. An archive is loaded as an instrument and played without being
 * saved. The first load runs on the target as it is handed over, since the reset comes between the
 * two loads.
 */
#include "tests/fuzz/InputKinds.h"

#include "tests/support/StateBytes.h"

namespace vispel::test {
namespace {

using Seeds = std::vector<juce::MemoryBlock>;

constexpr int sequenceSlot = 3;

/// What was loaded is saved, and loaded into a processor that has forgotten it. Saving again must give the same bytes.
template <typename Load, typename Save>
void loadAndReload(FuzzedProcessor& target, Bytes input, Load load, Save save) {
    load(input);
    // The first save is the reference, not the input, because a loader may refuse or correct parts
    // of a damaged input.
    const juce::MemoryBlock saved = save();
    // Without the reset, a value that the second load leaves out would survive from the first and
    // go unnoticed.
    target.reset();
    load(asBytes(saved));
    require(save() == saved, "What was saved does not load again to the same bytes");
}

void loadState(FuzzedProcessor& target, Bytes input, bool isPreset) {
    loadAndReload(
        target, input, [&](Bytes state) { target.rig.processor.readState(state, isPreset); },
        [&] { return target.rig.state(isPreset); });
}

juce::MemoryBlock sequenceOf(const ProcessorRig& rig) {
    juce::MemoryBlock sequence;
    rig.sequencer.writeSlotData(sequenceSlot, sequence);
    return sequence;
}

void exerciseState(FuzzedProcessor& target, Bytes input) {
    loadState(target, input, false);
    // What plays here is the state as it came back from the second load.
    target.playEverySlot();
}

void exerciseSequence(FuzzedProcessor& target, Bytes input) {
    loadAndReload(
        target, input, [&](Bytes sequence) { target.rig.sequencer.readSlotData(sequenceSlot, sequence); },
        [&] { return sequenceOf(target.rig); });
    target.playSlot(sequenceSlot);
}

/// Nothing in an item file says what it holds, so a user can import any of them as either kind.
void exerciseItem(FuzzedProcessor& target, Bytes input) {
    const auto payload = FileLibrary::validateItemData(input);
    if (!payload)
        return;
    // A copy, because addHeader changes the block in place and the bare payload is still needed
    // below.
    auto file = *payload;
    FileLibrary::addHeader(file);
    require(FileLibrary::validateItemData(asBytes(file)) == payload, "A saved item has another payload");

    loadState(target, asBytes(*payload), true);
    // loadState resets the target on its way, so the sequence is read after it or it would be
    // lost.
    target.rig.sequencer.readSlotData(sequenceSlot, asBytes(*payload));
    target.playEverySlot();
}

void exerciseArchive(FuzzedProcessor& target, Bytes input) {
    // The block copies the input, so the instrument does not depend on the fuzzer's buffer.
    target.rig.processor.engine.loadInstrument(
        std::make_unique<PlaybackEngine::Instrument>(0, juce::MemoryBlock(input.data(), input.size())));
    target.playEveryKeySetAndTheBrush();
}

Seeds stateSeeds(ProcessorRig& rig) {
    const auto& presets = rig.processor.presetLibrary;
    // Holds the hashes of names taken from the library, four bytes apart. Mutation alone would
    // hardly hit two matching 32-bit hashes.
    const auto naming = StateBytes()
                            .put(StateBytes::presetHashesAt, presets.getCategoryName(0).hashCode())
                            .put(StateBytes::presetHashesAt + 4, presets.getItemName(0, 0).hashCode());
    return {rig.state(), naming.block, StateBytes().put(StateBytes::roomAt + 8, 0).block};
}

Seeds sequenceSeeds(ProcessorRig& rig) {
    // Each call captures the slot as it is at that moment, so the plain sequence has to be taken
    // before the next line loads another state over it.
    const auto plain = sequenceOf(rig);
    StateBytes().loadInto(rig.processor);
    const auto humanised = sequenceOf(rig);

    EventList& strokes = rig.sequencer.strokeLists[sequenceSlot];
    // The fixed seed gives the same events in each run. They fill the list of each kind up to its
    // limit.
    juce::Random random(1);
    for (const EventKind kind : eventKinds)
        for (std::size_t i = 0; i < maxEventsPerList; ++i)
            strokes.getList(kind).addEvent(random.nextFloat(), 1, random.nextFloat());
    return {plain, humanised, sequenceOf(rig)};
}

Seeds itemSeeds(ProcessorRig& rig) {
    Seeds seeds = sequenceSeeds(rig);
    // sequenceSeeds has changed the rig, so this preset is saved from the state it leaves behind,
    // with the filled lists in the slot.
    seeds.push_back(rig.state(true));
    for (auto& seed : seeds)
        FileLibrary::addHeader(seed);

    constexpr std::size_t headerlessSize = 4919;
    // Added after the loop, so it gets no header. An item without one is accepted at exactly this
    // size.
    seeds.push_back(StateBytes().cutAt(headerlessSize).block);
    return seeds;
}

/// Small, so that most mutations meet a header or the description, and with every feature that the loader knows.
Seeds archiveSeeds(ProcessorRig&) {
    const auto pcm = FixtureInstrument::tone(24, 6);
    content::ArchiveWriter archive;
    archive.add("loop_01.wav", content::encodeWav(pcm));
    archive.add("loop_02.wav", content::encodeWav(pcm, 2));
    archive.add("hit_01.qpx", content::encodePackedPcm(pcm, 1, 16));
    archive.add("hit_02.qpx", content::encodePackedPcm(pcm, 2, 5));
    archive.add("long.qpx", content::encodePackedPcm(FixtureInstrument::Pcm(700, 1)));

    // With room to spare inside the description and behind it, it stays whole when bytes are put in or taken out.
    const auto slack = juce::String::repeatedString(" ", 64);
    archive.addText("instrument.json", R"({"rivlonloop":"loop","keysets":[
{"title":"\u00e9","path":"hit","midi_key":0,"overlap":1.5,"playmode":"roundrobin","group":1},
{"path":"loop","midi_key":2,"overlap":1,"qspcm":false,"chokes":[{"group":1,"time":1e-3,"amount":0.5,"velocity":1}]},
{"samples":["long","hit_02"],"midi_key":"3","overlap":2,"group":1,"chokes":[{"group":0,"time":0,"amount":-1}]}]})" +
                                           slack);
    auto bytes = archive.toBytes();
    // These spaces lie behind the archive's last entry and belong to none, while those added to
    // the description count towards its size.
    bytes.append(slack.toRawUTF8(), slack.getNumBytesAsUTF8());
    return {bytes};
}

} // namespace

// The size is fixed by hand: more rows than that do not compile, and fewer would leave an empty
// one at the end.
const std::array<InputKind, 4> inputKinds{{
    {"state", stateSeeds, exerciseState},
    {"sequence", sequenceSeeds, exerciseSequence},
    {"item", itemSeeds, exerciseItem},
    {"archive", archiveSeeds, exerciseArchive},
}};

} // namespace vispel::test
