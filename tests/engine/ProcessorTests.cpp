/*
 * Plays MIDI through a whole processor and checks what comes out. Most tests build a
 * `ProcessorRig`, set parameters or sequencer data on it, let its player run blocks with events
 * stamped in samples, and compare the sound with a note from `dryNote`, with a peak or with
 * another run. Timing is tested by turning hits into clicks and comparing the samples on which
 * they begin at several block sizes. A rig carries its state from one play to the next, so a case
 * that needs a fresh start builds its own.
 */
#include "engine/dsp/Decibels.h"
#include "tests/engine/sequencer/SequencerRig.h"
#include "tests/support/ProcessorRig.h"

#include <gtest/gtest.h>

namespace vispel::test {
namespace {

// The largest difference between samples that still counts as equal, and the peak that still
// counts as silence.
constexpr float rounding = 1e-4f;
constexpr float defaultVolume = 0.75f, defaultGain = 0.75f;
// Octaves take turns: 60 / 12 = 5 is odd, so key 60 plays a key set directly, while 48 / 12 = 4 is
// even and key 48 plays a pattern slot, number 48 % 12 = 0.
constexpr int oneShotKey = 60, slotKey = 48;

TEST(Processor, ShowsItsHostContinuousParametersAndOneStereoOutput) {
    ProcessorRig rig;
    const auto& parameters = rig.processor.getParameters();
    ASSERT_EQ(parameters.size(), 24);
    // The cast to a reference throws if the parameter is not a float one. The IDs begin with the
    // parameter's index.
    EXPECT_EQ(dynamic_cast<juce::AudioParameterFloat&>(*parameters[0]).paramID, "0Brush Gain");
    EXPECT_EQ(dynamic_cast<juce::AudioParameterFloat&>(*parameters[23]).paramID, "23Harmonics");
    rig.set(parameter::pitch, 0.12345f);
    // The value comes back exactly, so it has not been snapped to any step.
    EXPECT_EQ(rig.get(parameter::pitch), 0.12345f);

    EXPECT_EQ(rig.processor.getTotalNumInputChannels(), 0);
    EXPECT_TRUE(rig.processor.checkBusesLayoutSupported({{}, {juce::AudioChannelSet::stereo()}}));
    EXPECT_FALSE(rig.processor.checkBusesLayoutSupported({{}, {juce::AudioChannelSet::mono()}}));
}

TEST(Processor, EachKeyOfTheLowerOctavePlaysItsKeySetAtItsLevel) {
    // Velocity 64 gives a level of about 0.31, velocity 127 one of 1.
    const float soft = std::pow(64.0f / 127, 1.7f);
    // The key sets repeat after six keys: 114 % 12 = 6 plays the same one as key 60, and 95 % 12 =
    // 11 the same one as key 65.
    const struct {
        int key, velocity;
        key_set::Index keySet;
        float level;
    } cases[] = {
        {60, 127, key_set::oneShot1, 1},    {61, 64, key_set::oneShot2, soft},   {38, 127, key_set::oneShot3, 1},
        {15, 127, key_set::oneShot4, 1},    {64, 127, key_set::brushOn, 0.3f},   {65, 127, key_set::brushOff, 0.09f},
        {114, 64, key_set::oneShot1, soft}, {95, 127, key_set::brushOff, 0.09f},
    };
    ProcessorRig rig;
    for (const auto& row : cases) {
        // The release comes ten samples after the press, but `dryNote` is not told of it: letting
        // go of such a key does not cut its sound.
        const auto heard = rig.player.play(1024, midiOf({press(300, row.key, row.velocity), release(310, row.key)}));
        const auto wanted =
            dryNote(rig.instrument.keySets[row.keySet], row.level * defaultGain * defaultVolume, 300, 1024);
        EXPECT_LT(largestDifference(heard, wanted), rounding) << "key " << row.key;
        // `exchange` reads and clears, so what one row leaves behind cannot satisfy the next. The
        // peak below is read in the same way.
        EXPECT_TRUE(rig.processor.engine.hitFlags[row.key % 12].exchange(false));
        EXPECT_NEAR(rig.processor.outputPeakRight.exchange(0), peakOf(wanted), rounding);
        EXPECT_FALSE(rig.sequencer.isPlaying());
    }
}

TEST(Processor, AKeyOfTheUpperOctavePlaysItsSlotForAsLongAsItIsHeld) {
    ProcessorRig rig;
    for (const int key : {0, 53, 83, 127}) {
        // The second half of the run is measured, so the sweep has to go on for as long as the key
        // is down.
        EXPECT_GT(peakOf(rig.player.play(8192, midiOf({press(0, key)})), 4096), 0.01f) << "the sweep of key " << key;
        EXPECT_EQ(rig.sequencer.getPatternSlot(), key % 12);
        EXPECT_GT(rig.processor.engine.brushPeak.exchange(0), 0.01f);
        // In MIDI a note-on with velocity 0 is a release.
        EXPECT_LT(peakOf(rig.player.play(8192, midiOf({press(0, key, 0)})), 4096), rounding);
    }
}

TEST(Processor, PanTurnsOneSideDownAndNeitherUp) {
    // A side loses level only when the pan moves away from it: at 0.25 the right one gets 2 * 0.25
    // = 0.5 and the left one stays at 1.
    const struct { float pan, left, right; } cases[] = {{0, 1, 0}, {0.25f, 1, 0.5f}, {0.5f, 1, 1}, {1, 0, 1}};
    ProcessorRig rig;
    for (const auto& row : cases) {
        rig.set(parameter::pan, row.pan);
        const auto heard = rig.player.play(1024, midiOf({press(0, oneShotKey)}));
        // The fixture's hit peaks at 0.5, so full level is 0.5 * 0.75 * 0.75 = 0.28125.
        const float full = 0.5f * defaultGain * defaultVolume;
        EXPECT_NEAR(heard.getMagnitude(0, 0, 1024), row.left * full, rounding) << row.pan;
        EXPECT_NEAR(heard.getMagnitude(1, 0, 1024), row.right * full, rounding) << row.pan;
    }
}

TEST(Processor, HarmonicsMovesTheInstrumentsResonanceAtAnyPitch) {
    FixtureInstrument ringing;
    ringing.keySets[key_set::oneShot1] = FixtureInstrument::tone(40000, 181); // 244 Hz, where instrument 0 has 6 dB.
    for (const float pitch : {0.5f, 1.0f}) {
        const auto levelDb = [&](float harmonics) {
            // Each reading has a rig of its own, so nothing still rings from the one before, and
            // the first 15000 samples are left for the sound to settle.
            ProcessorRig rig(ringing);
            rig.set(parameter::pitch, pitch);
            rig.set(parameter::harmonics, harmonics);
            return levelToDb(peakOf(rig.player.play(20000, midiOf({press(0, oneShotKey)})), 15000));
        };
        // Taking the difference from the middle setting cancels the level of the tone itself.
        EXPECT_NEAR(levelDb(1) - levelDb(0.5f), 6, 0.3) << pitch;
        EXPECT_NEAR(levelDb(0) - levelDb(0.5f), -6, 0.3) << pitch;
    }
}

TEST(Processor, BlocksOfAnyLengthPlayTheSameMusic) {
    constexpr int length = 100000;
    const auto midi =
        midiOf({press(0, slotKey), press(9999, 61), press(10000, 62), press(31234, 63), press(99000, 60)});
    // Plays the same song in blocks whose sizes are taken in turn from `blockSizes`, whatever size
    // was announced to the processor. An empty block moves `turn` on but not `start`, so the list
    // needs at least one size above 0 for the loop to end.
    const auto play = [&](int announced, std::vector<int> blockSizes) {
        ProcessorRig rig({}, 44100, announced);
        // The room and the reverb take part because their output depends on earlier blocks, where
        // a wrong split would leave its mark.
        rig.processor.setRoomOff(false);
        rig.processor.setReverbOff(false);
        rig.sequencer.strokeLists[0].getList(EventKind::oneShots1).addEvent(1.25f, 0.8f, 0);
        rig.player.transport = {};
        rig.player.transport.playing = true;

        Audio output(2, length);
        for (int start = 0, turn = 0; start < length; ++turn) {
            const int size = std::min(blockSizes[turn % blockSizes.size()], length - start);
            Audio block(output.getArrayOfWritePointers(), 2, start, size);
            juce::MidiBuffer blockMidi;
            // Takes the events of this stretch and counts them from the start of the block: in
            // blocks of 512, the key at 9999 lands on sample 271 of the block that starts at 9728.
            blockMidi.addEvents(midi, start, size, -start);
            rig.player.playBlock(block, blockMidi);
            start += size;
        }
        return output;
    };
    const auto reference = play(512, {512});
    // Silent runs would agree with each other too, so the reference has to be audible.
    ASSERT_GT(peakOf(reference), 0.1f);
    EXPECT_LT(largestDifference(play(512, {0, 1, 0, 63, 700}), reference), rounding) << "short and empty";
    EXPECT_LT(largestDifference(play(64, {4096}), reference), rounding) << "longer than announced";
    EXPECT_LT(largestDifference(play(length, {length}), reference), rounding) << "longer than the work buffers";
}

// Every hit a click of one sample, so that each onset can be found; the brush-off, whose level follows the envelope,
// and the sweep are left out.
FixtureInstrument clicks() {
    FixtureInstrument clicks{.packed = false, .loops = {}};
    for (std::size_t keySet = 0; keySet < clicks.keySets.size(); ++keySet)
        clicks.keySets[keySet] =
            keySet == key_set::brushOff ? FixtureInstrument::Pcm{} : FixtureInstrument::Pcm{20000, 0};
    return clicks;
}

// An onset is a loud sample after a silent one, so hits on the same sample count once. The search
// starts at 1 because every sample is compared with the one before it. The left channel alone is
// read.
std::vector<int> onsetsIn(const Audio& heard) {
    std::vector<int> onsets;
    constexpr float silence = 1e-4f;
    for (int i = 1; i < heard.getNumSamples(); ++i)
        if (std::abs(heard.getSample(0, i)) > silence && std::abs(heard.getSample(0, i - 1)) <= silence)
            onsets.push_back(i);
    return onsets;
}

// Plays a fixed sequence of slot keys over patterns of 4 and 3 beats and returns the samples on
// which their hits begin. Everything but the three arguments is the same in each call, so results
// for one mode and transport can be compared across block sizes.
std::vector<int> onsetsOfTheGroove(WrapMode mode, bool hostPlays, int blockSize) {
    ProcessorRig rig(clicks(), 44100, blockSize);
    for (const int slot : {0, 1})
        rig.sequencer.strokeLists[slot].mode = rig.sequencer.envelopes[slot].mode = mode;
    draw(rig.sequencer.strokeLists[0], 4, {{0, 0.8f, 0.5f}, {1.5f, 0.6f, 1}},
         {{0.25f, 0.9f, 1}, {1, 0.7f, 0}, {2.5f, 1, 1}});
    draw(rig.sequencer.strokeLists[1], 3, {{0, 0.7f, 1}, {2.25f, 0.9f, 0.4f}}, {}, {{0.5f, 0.8f, 1}, {1.75f, 1, 0}});
    // At 120 bpm and 44100 Hz a beat takes 22050 samples. The song does not start on a beat, so
    // its beats and the starts of the blocks do not coincide at the outset.
    constexpr double songBeats = 2.37, beat = 22050;
    rig.player.transport.playing = hostPlays;
    rig.player.transport.positionBeats = songBeats;
    // Turns a beat of the song into a sample of this run: beat 5.75 is 3.38 beats after the start,
    // which is sample 74529. The last releases fall on 220500, one beat before the run ends.
    const auto at = [&](double songBeat) { return static_cast<int>(std::lround((songBeat - songBeats) * beat)); };

    // A late key with a rest after it, a pickup to the next beat, back-to-back keys of two slots on the beat, and one
    // slot taking over from another that is still held.
    const auto heard =
        rig.player.play(static_cast<int>(11 * beat),
                        midiOf({press(at(3.1), slotKey), release(at(5.4), slotKey), press(at(5.75), slotKey + 1),
                                release(at(9), slotKey + 1), press(at(9), slotKey), press(at(10.82), slotKey + 1),
                                release(at(12.37), slotKey), release(at(12.37), slotKey + 1)}));
    return onsetsIn(heard);
}

TEST(Processor, ASlotKeyPlacesItsGrooveAlikeAtEveryBlockSize) {
    const struct {
        const char* name;
        WrapMode mode;
        bool hostPlays;
    } cases[] = {{"direct", WrapMode::direct, true},
                 {"host beat", WrapMode::hostBeat, true},
                 {"following the song", WrapMode::followHost, true},
                 {"host stopped", WrapMode::hostBeat, false}};
    for (const auto& row : cases) {
        // In blocks of one sample an event has no offset that could be misplaced, so this run sets
        // the reference.
        const std::vector<int> reference = onsetsOfTheGroove(row.mode, row.hostPlays, 1);
        // Without this, two empty lists would count as the same groove.
        ASSERT_GT(reference.size(), 10u) << row.name;
        for (const int blockSize : {64, 512, 2048, 4096, 8192})
            EXPECT_EQ(onsetsOfTheGroove(row.mode, row.hostPlays, blockSize), reference)
                << row.name << ", blocks of " << blockSize;
    }
}

// A note from beat 4 to beat 8 of the song, with a hit and a stroke on every beat of its pattern: four of each, on
// the same samples at every block size, although at 123 bpm the host places both keys a fraction of a sample after
// their beats, and the pattern's beats fall between samples.
TEST(Processor, ANoteThatEndsOnABeatEndsBeforeThatBeatsHit) {
    for (const WrapMode mode : {WrapMode::direct, WrapMode::hostBeat})
        for (const bool hostPlays : {true, false}) {
            // At 123 bpm a beat takes about 21512.2 samples. Beat 4 falls on 86048.8 and beat 8 on
            // 172097.6, so the keys at 86049 and 172098 come just after them. The run goes on to
            // 200000, where a stray hit on beat 8 would show up as a fifth onset.
            const auto onsets = [&](int blockSize) {
                ProcessorRig rig(clicks(), 44100, blockSize);
                rig.sequencer.strokeLists[0].mode = rig.sequencer.envelopes[0].mode = mode;
                draw(rig.sequencer.strokeLists[0], 4, {{0, 1, 0.5f}, {1, 1, 0.5f}, {2, 1, 0.5f}, {3, 1, 0.5f}},
                     {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
                rig.player.transport.tempoBpm = 123;
                rig.player.transport.playing = hostPlays;
                return onsetsIn(rig.player.play(200'000, midiOf({press(86049, slotKey), release(172098, slotKey)})));
            };
            const std::vector<int> everySample = onsets(1);
            EXPECT_EQ(everySample.size(), 4u) << testing::PrintToString(everySample);
            for (const int blockSize : {64, 512, 1000, 8192})
                EXPECT_EQ(onsets(blockSize), everySample) << "blocks of " << blockSize;
        }
}

TEST(Processor, MidiOutsideItsBlockIsStillPlayed) {
    ProcessorRig rig;
    // An event in an empty block, one beyond the end of its block and one before its start.
    for (const auto& [blockSize, stamp] : {std::pair{0, 0}, {64, 500}, {64, -3}}) {
        Audio block(2, blockSize);
        for (const bool down : {true, false}) {
            auto midi = midiOf({down ? press(stamp, slotKey) : release(stamp, slotKey)});
            rig.player.playBlock(block, midi);
            // An empty block has no samples in which the event could be heard, so another block
            // follows before the check.
            rig.player.play(64);
            EXPECT_EQ(rig.sequencer.isPlaying(), down) << "block of " << blockSize << ", event at " << stamp;
        }
    }
}

TEST(Processor, AFloodOfKeysLeavesNothingHanging) {
    for (const auto mode : {WrapMode::direct, WrapMode::midi}) {
        ProcessorRig rig;
        rig.sequencer.strokeLists[0].mode = mode;
        rig.sequencer.envelopes[0].mode = mode;
        auto flood = midiOf({control(0, 1, 100)});
        // Six events share each sample: the 1500 presses fill samples 0 to 249 and the releases
        // 250 to 499, long before the half that is measured.
        for (int i = 0; i < 3000; ++i)
            flood.addEvent(i < 1500 ? press(0, slotKey).message : release(0, slotKey).message, i / 6);
        EXPECT_LT(peakOf(rig.player.play(8192, flood), 4096), rounding) << static_cast<int>(mode);
    }
}

TEST(Processor, AKeyDoesNotHangWhenItsSlotChangesModeUnderIt) {
    for (const bool intoMidi : {true, false}) {
        ProcessorRig rig;
        // A reference into the sequencer, so the assignments below change the mode of the slot
        // itself. The second one comes while the key is down, and the release then has to end a
        // note that began under the other mode.
        auto& mode = rig.sequencer.strokeLists[1].mode;
        mode = intoMidi ? WrapMode::direct : WrapMode::midi;
        rig.player.play(512, midiOf({press(0, slotKey + 1)}));
        mode = intoMidi ? WrapMode::midi : WrapMode::direct;
        rig.player.play(512, midiOf({release(0, slotKey + 1)}));
        EXPECT_FALSE(rig.sequencer.isPlaying()) << intoMidi;
    }
}

TEST(Processor, InMidiModeTheKeyAndALearnedControllerPlayTheBrush) {
    ProcessorRig rig;
    auto& engine = rig.processor.engine;
    rig.sequencer.strokeLists[0].mode = WrapMode::midi;
    rig.sequencer.envelopes[0].mode = WrapMode::midi;
    // Plays one event on the same rig and measures the second half of the run, when the change it
    // causes has had time to settle. The calls build on each other, so their order matters.
    const auto sweepAfter = [&](const MidiEvent& event) {
        return peakOf(rig.player.play(4096, midiOf({event})), 2048);
    };

    EXPECT_LT(sweepAfter(press(0, slotKey)), rounding) << "the controller is still at 0";
    EXPECT_LT(sweepAfter(control(0, 7, 127)), rounding) << "not our controller";
    // The message ignored above is now learned, and its value counts at once: 0.5 * 0.3 * 0.75 *
    // 0.75 is about 0.084. Learning also clears the request.
    engine.learnRequest = true;
    EXPECT_NEAR(sweepAfter(control(0, 7, 127)), 0.5f * 0.3f * defaultGain * defaultVolume, 0.001f);
    EXPECT_EQ(engine.modController, 7);
    EXPECT_TRUE(engine.learned && !engine.learnRequest);
    EXPECT_LT(sweepAfter(release(0, slotKey)), rounding);
    // Letting go of the key has ended the sweep and played the brush-off.
    EXPECT_GT(engine.sampler.keySetPeaks[key_set::brushOff], 0);
}

TEST(Processor, KeepsTheLastTempoUnderAHostThatGivesNoUsableOne) {
    struct FailingPlayHead final : juce::AudioPlayHead {
        juce::Optional<PositionInfo> getPosition() const override { return {}; }
    } failing;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
    // Each fault strikes after one good block at 180 bpm, which gives the engine a tempo to keep.
    // The last one leaves the tempo alone and spoils the position of a playing transport instead.
    const std::function<void(ProcessorRig&)> faults[] = {
        [](auto& rig) { rig.processor.setPlayHead(nullptr); },
        [&](auto& rig) { rig.processor.setPlayHead(&failing); },
        [](auto& rig) { rig.player.transport.tempoBpm = 0; },
        [](auto& rig) { rig.player.transport.tempoBpm = -90; },
        [&](auto& rig) { rig.player.transport.tempoBpm = nan; },
        [&](auto& rig) { rig.player.transport.tempoBpm = infinity; },
        [&](auto& rig) {
            rig.player.transport.playing = true;
            rig.player.transport.positionBeats = nan;
        },
    };
    for (const auto& fault : faults) {
        ProcessorRig rig({.loops = {}});
        rig.sequencer.strokeLists[0].getList(EventKind::oneShots1).addEvent(1, 1, 0);
        rig.player.transport.tempoBpm = 180;
        rig.player.play(512);
        fault(rig);

        // At 180 bpm a beat takes 14700 samples, and the one-shot on beat 1 has to start there. At
        // 120 bpm it would come at 22050, after the end of the run.
        constexpr int samplesPerBeat = 44100 / 3;
        auto heard = rig.player.play(20000, midiOf({press(0, slotKey)}));
        heard.clear(0, 1000); // The first stroke.
        const auto wanted =
            dryNote(rig.instrument.keySets[key_set::oneShot1], defaultGain * defaultVolume, samplesPerBeat, 20000);
        // The difference of the two pointers is the index of the fault in the list above.
        EXPECT_LT(largestDifference(heard, wanted), rounding) << "fault " << &fault - faults;
    }
}

TEST(Processor, TreatsLowRatesAsTheRecordingRate) {
    ProcessorRig rig({}, 22050);
    // The expected note is made without regard to the rate: at 22050 Hz the key set's samples come
    // out just as they do at 44100.
    const auto wanted = dryNote(rig.instrument.keySets[key_set::oneShot1], defaultGain * defaultVolume, 0, 512);
    EXPECT_LT(largestDifference(rig.player.play(512, midiOf({press(0, oneShotKey)})), wanted), rounding);
}

TEST(Processor, PlaysIntoASingleChannel) {
    ProcessorRig rig;
    rig.processor.setRoomOff(false);
    rig.processor.setReverbOff(false);
    Audio mono(1, 512);
    auto midi = midiOf({press(0, oneShotKey)});
    rig.player.playBlock(mono, midi);
    EXPECT_GT(peakOf(mono), 0.1f);
    // With a single channel, the left peak follows the output and the right one stays at 0.
    EXPECT_EQ(rig.processor.outputPeakLeft, peakOf(mono));
    EXPECT_EQ(rig.processor.outputPeakRight, 0);
}

// A tail left in a room or reverb must not sound again when that stage returns. Each row makes a
// tail, takes the stage away, brings it back and then listens without playing a new note.
TEST(Processor, AStageThatComesBackStartsFromSilence) {
    using Choice = void (*)(RivlonAudioProcessor&, bool away);
    const struct {
        const char* name;
        Choice choose;
    } cases[] = {
        {"room switch", [](auto& processor, bool away) { processor.setRoomOff(away); }},
        {"reverb switch", [](auto& processor, bool away) { processor.setReverbOff(away); }},
        {"another room",
         [](auto& processor, bool away) {
             // The room has to be on for a change of room to be heard, so this row switches it on
             // itself.
             processor.setRoomOff(false);
             processor.setRoomIndex(away ? 2 : 0);
         }},
    };
    // With 0 samples away, nothing is played between the two choices, but the tail has to be gone
    // all the same.
    for (const auto& row : cases)
        for (const int samplesAway : {0, 512}) {
            ProcessorRig rig;
            row.choose(rig.processor, false);
            rig.set(parameter::roomLevel, 1);
            rig.set(parameter::reverbLevel, 1);
            // The tail must still exceed 0.001 in the last 512 samples, or the silence below would
            // prove nothing.
            ASSERT_GT(peakOf(rig.player.play(4096, midiOf({press(0, oneShotKey)})), 3584), 10 * rounding) << row.name;
            row.choose(rig.processor, true);
            rig.player.play(samplesAway);
            row.choose(rig.processor, false);
            // The first 100 samples are left out. After them the limit is 1e-6, a thousandth of
            // what the tail had to reach.
            EXPECT_LT(peakOf(rig.player.play(4096), 100), rounding / 100) << row.name << ", " << samplesAway;
        }
}

TEST(Processor, AMissingInstrumentIsSilentAndTheNextOnePlays) {
    ProcessorRig rig;
    const auto peakWith = [&](int instrument) {
        rig.processor.selectInstrument(instrument);
        return peakOf(rig.player.play(2048, midiOf({press(0, oneShotKey)})));
    };
    EXPECT_EQ(peakWith(5), 0);
    // The choice is kept although it makes no sound, whereas the -1 below ends up as instrument 0.
    EXPECT_EQ(rig.processor.engine.getCurrentInstrument(), 5);
    EXPECT_GT(peakWith(-1), 0.1f);
    EXPECT_EQ(rig.processor.engine.getCurrentInstrument(), 0);
}

TEST(Processor, AnInstrumentThatIsReplacedTakesItsOwnKeySetsWithIt) {
    // Three instruments that sound apart, so that a key set of one cannot pass for that of another.
    const TemporaryFolder folder;
    for (int index = 0; index < 3; ++index) {
        FixtureInstrument fixture;
        // The tones have periods of 30, 40 and 50 samples.
        fixture.keySets[2] = FixtureInstrument::tone(400, 30 + 10 * index);
        fixture.install(folder.get(), InstrumentArchiveTable[static_cast<std::size_t>(index)].archive);
    }
    PlaybackEngine engine(folder.get());
    engine.init();
    const auto play = [](QSSampler& sampler) {
        sampler.prepare(44100);
        sampler.noteOn(key_set::oneShot1, 0, 100, 1, 1);
        const auto block = sampler.render(256);
        // Copies the samples out, because the sampler may belong to a temporary instrument, as it
        // does for `expected`, and be gone before the comparison.
        return std::vector<float>(block.begin(), block.end());
    };

    engine.loadInstrument(engine.readInstrument(1));
    // Loading hands back the instrument that was in use until then, here the one with index 1.
    const auto replaced = engine.loadInstrument(engine.readInstrument(2));
    ASSERT_EQ(replaced->index, 1);
    // What it gives back is whole on its own, once the instrument before it has gone.
    const auto expected = play(engine.readInstrument(1)->sampler);
    EXPECT_GT(std::ranges::max(expected), 0.1f);
    EXPECT_EQ(play(replaced->sampler), expected);
}

TEST(Processor, AParameterMovedBetweenBlocksGlidesOverTheNextAndThenHolds) {
    constexpr int blockSize = 64;
    FixtureInstrument ringing;
    ringing.keySets[key_set::oneShot1] = FixtureInstrument::tone(40000, 181);
    // Both rigs play alike up to the change, so dividing one by the other leaves nothing but the
    // change in gain.
    ProcessorRig moved(ringing, 44100, blockSize), still(ringing, 44100, blockSize);
    for (auto* rig : {&moved, &still})
        rig->player.play(1000, midiOf({press(0, oneShotKey)}));

    moved.processor.getParameters()[parameter::mainVolume]->setValue(defaultVolume / 2);
    const auto heard = moved.player.play(8 * blockSize), steady = still.player.play(8 * blockSize);
    for (int i = 0; i < heard.getNumSamples(); ++i) {
        // The gain falls in a straight line over one block, from 1 - 1 / 128 at its first sample
        // to 1 - 64 / 128 = 0.5 at its last, and stays there.
        const float expected = i < blockSize ? 1 - static_cast<float>(i + 1) / (2 * blockSize) : 0.5f;
        // Close to a zero crossing the quotient of two tiny samples would magnify their rounding,
        // so those are passed over.
        if (std::abs(steady.getSample(0, i)) > 0.01f) {
            ASSERT_NEAR(heard.getSample(0, i) / steady.getSample(0, i), expected, rounding) << i;
        }
    }
}

TEST(Processor, AParameterThatIsNotANumberPoisonsNothing) {
    ProcessorRig rig;
    // A reverb feeds on its own output, so one bad value in it could last for the rest of the run.
    rig.processor.setReverbOff(false);
    for (auto* each : rig.processor.getParameters())
        each->setValue(std::numeric_limits<float>::quiet_NaN());
    const float peak = peakOf(rig.player.play(4096, midiOf({press(0, oneShotKey), press(0, slotKey)})));
    // Comparisons with NaN are false, so a peak that is not a number fails here too.
    EXPECT_TRUE(peak > 0.1f && peak < 1) << peak;
}

} // namespace
} // namespace vispel::test
