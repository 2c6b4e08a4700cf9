/*
 * Renders a plug-in offline from the command line: the arguments become Options, run loads the
 * plug-in and its optional state, a Player produces the audio in one call, and the result goes to
 * a WAV file with a one-line summary on standard output. Any failure on the way is thrown as an
 * exception and ends in main, which prints its text to standard error and returns a failure code.
 */
#include "host/HostedPlugin.h"
#include "host/Player.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>
#include <stdexcept>

namespace vispel::host {
namespace {

// Also the error text for missing or unknown arguments. The defaults in brackets repeat the
// initial values in Options, so change both together.
constexpr auto usage = R"(Plays a built VST3 or VST2 with a running transport and writes what it hears.

usage: vispel-host PLUGIN OUTPUT.wav [OPTION...]
  --note=KEY,VELOCITY,BEAT,BEATS   a note, with its start and length; as many as you like
  --beats=N                        how long to play (16)
  --tempo=BPM                      (120)
  --rate=HZ                        (48000)
  --block=SAMPLES                  (512)
  --state=FILE                     a state to load first
)";

struct Note {
    int key = 0, velocity = 0;
    double startBeat = 0, lengthBeats = 0;
};

// A state left as the empty File means that none is loaded.
struct Options {
    juce::File plugin, output, state;
    std::vector<Note> notes;
    double lengthBeats = 16, tempoBpm = 120, sampleRateHz = 48000;
    int blockSize = 512;
};

[[noreturn]] void fail(const juce::String& reason) {
    throw std::runtime_error(reason.toStdString());
}

// The characters are checked because getDoubleValue would read "12abc" as 12. So signs and
// exponents are refused too. Empty text needs its own test, since containsOnly accepts it.
double parseNumber(const juce::String& text, double lowest, double highest) {
    const double value = text.getDoubleValue();
    if (text.isEmpty() || !text.containsOnly("0123456789.") || value < lowest || value > highest)
        fail("'" + text + "' is not a number from " + juce::String(lowest) + " to " + juce::String(highest));
    return value;
}

// Keeps sample positions within an int: at 20 BPM and 192000 Hz a beat has 576000 samples, so a
// note that starts at beat 1000 and lasts 1000 ends at 1152000000.
constexpr double longestSongBeats = 1000;

// A missing field reads as empty text, which parseNumber refuses. Velocity starts at 1 because a
// MIDI note-on with velocity 0 means note-off.
Note parseNote(const juce::String& text) {
    const auto fields = juce::StringArray::fromTokens(text, ",", {});
    return {static_cast<int>(parseNumber(fields[0], 0, 127)), static_cast<int>(parseNumber(fields[1], 1, 127)),
            parseNumber(fields[2], 0, longestSongBeats), parseNumber(fields[3], 0, longestSongBeats)};
}

Options parseOptions(const juce::ArgumentList& arguments) {
    if (arguments.size() < 2)
        fail(usage);
    Options options;
    options.plugin = arguments[0].resolveAsFile();
    options.output = arguments[1].resolveAsFile();
    for (int i = 2; i < arguments.size(); ++i) {
        const auto name = arguments[i].text.upToFirstOccurrenceOf("=", false, false);
        const auto value = arguments[i].getLongOptionValue();
        if (name == "--note")
            options.notes.push_back(parseNote(value));
        else if (name == "--beats")
            options.lengthBeats = parseNumber(value, 0, longestSongBeats);
        else if (name == "--tempo")
            options.tempoBpm = parseNumber(value, 20, 999);
        else if (name == "--rate")
            options.sampleRateHz = parseNumber(value, 8000, 192000);
        else if (name == "--block")
            options.blockSize = static_cast<int>(parseNumber(value, 1, 1 << 20));
        else if (name == "--state")
            options.state = juce::File::getCurrentWorkingDirectory().getChildFile(value);
        else
            fail(usage);
    }
    return options;
}

// At 24000 samples per beat, a note at beat 1 that lasts half a beat goes on at 24000 and off at
// 36000. The buffer sorts by time, so notes may come in any order. Events past the played length
// are not sent.
juce::MidiBuffer toMidi(const std::vector<Note>& notes, double samplesPerBeat) {
    juce::MidiBuffer midi;
    for (const Note& note : notes) {
        midi.addEvent(juce::MidiMessage::noteOn(1, note.key, static_cast<juce::uint8>(note.velocity)),
                      juce::roundToInt(note.startBeat * samplesPerBeat));
        midi.addEvent(juce::MidiMessage::noteOff(1, note.key),
                      juce::roundToInt((note.startBeat + note.lengthBeats) * samplesPerBeat));
    }
    return midi;
}

void writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRateHz) {
    constexpr int floatBits = 32;
    juce::MemoryBlock wav;
    // The writer is a temporary on purpose: its destruction at the end of this statement completes
    // the WAV header and the memory block, which must happen before the block is saved.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(new juce::MemoryOutputStream(wav, false), sampleRateHz,
                                               static_cast<unsigned>(audio.getNumChannels()), floatBits, {}, 0))
        ->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    if (!file.replaceWithData(wav.getData(), wav.getSize()))
        fail("Cannot write " + file.getFullPathName());
}

void run(const Options& options) {
    const HostedPlugin plugin(options.plugin);
    if (options.state != juce::File()) {
        juce::MemoryBlock chunk;
        if (!options.state.loadFileAsData(chunk))
            fail("Cannot read " + options.state.getFullPathName());
        plugin.setChunk(chunk);
    }

    // Declared after the plug-in, so that it is destroyed first: its destructor still calls the
    // processor.
    Player player(*plugin, options.sampleRateHz, options.blockSize);
    // The tempo has to be set before samplesPerBeat is asked, as both the length and the note
    // times depend on it. With the defaults, 16 beats of 24000 samples make 384000, or 8 seconds.
    player.transport.tempoBpm = options.tempoBpm;
    player.transport.playing = true;
    const auto audio = player.play(juce::roundToInt(options.lengthBeats * player.samplesPerBeat()),
                                   toMidi(options.notes, player.samplesPerBeat()));

    writeWav(options.output, audio, options.sampleRateHz);
    const float peakDb = juce::Decibels::gainToDecibels(audio.getMagnitude(0, audio.getNumSamples()));
    std::cout << options.output.getFullPathName() << ": "
              << juce::String(audio.getNumSamples() / options.sampleRateHz, 1) << " s, peak " << juce::String(peakDb, 1)
              << " dBFS\n";
}

} // namespace
} // namespace vispel::host

int main(int argc, char** argv) {
    // Must outlive the plug-in, which run creates and destroys within its own scope, even when it
    // throws.
    const juce::ScopedJuceInitialiser_GUI juce;
    try {
        vispel::host::run(vispel::host::parseOptions({argc, argv}));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
