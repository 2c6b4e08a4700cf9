/*
 * Drives a sequencer the way a host does and logs what it plays. Keys are queued first; a block
 * then hands over tempo and song position, and the sequencer calls back with the events of one
 * slice after another, which are logged by their sample. The sample count advances with each
 * block, but the song only while the host plays. Tests may set the public members between blocks,
 * for instance to make the song jump.
 */
#pragma once

#include "engine/sequencer/Sequencer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vispel {

// Has to be in the namespace of EventRecord, where GoogleTest finds it by argument-dependent
// lookup.
inline void PrintTo(const EventRecord& record, std::ostream* out) {
    *out << (record.on ? "{on, " : "{off, ") << record.velocity << ", " << std::to_string(record.time) << "}";
}

} // namespace vispel

namespace vispel::test {

using Records = std::vector<EventRecord>;

inline EventRecord on(double time, float velocity = 0.5f) {
    return {true, velocity, time};
}
inline EventRecord off(double time, float velocity = 0.5f) {
    return {false, velocity, time};
}

// Replaces the three lists and the length and puts the humanising back to its defaults, so
// humanising must be set after drawing.
inline void draw(EventList& list, int length, std::vector<EventNode> strokes, std::vector<EventNode> oneShots1 = {},
                 std::vector<EventNode> oneShots2 = {}) {
    list.load({{std::move(strokes), std::move(oneShots1), std::move(oneShots2)}, EventList::Form::Tail{length, {}}});
}

/// A host around a sequencer, which plays it as the engine does, slice by slice. It logs what is played by the sample
/// since its first block, and checks of every slice that the records are in order and inside it. At its first tempo a
/// beat is 24000 samples.
class SequencerRig {
public:
    explicit SequencerRig(double rateHz = 48000) : rate(rateHz) { sequencer.prepare(rate); }

    void press(int slot, int offset = 0) { sequencer.queueTrigger({slot, offset, true}); }
    void release(int slot, int offset = 0) { sequencer.queueTrigger({slot, offset, false}); }

    // Strokes and envelope have modes of their own, which have to agree if the two are to stay in
    // step.
    void setMode(int slot, WrapMode mode) { sequencer.strokeLists[slot].mode = sequencer.envelopes[slot].mode = mode; }

    void block(int numSamples = 500) {
        // Jitter goes into the reported position only, so even a NaN there leaves the song's own
        // count intact.
        const HostTransport host{tempo, hostPlays, songBeats + jitterBeats};
        sequencer.processBlock(numSamples, host, [&](int firstSample, const BlockEvents& events, int length) {
            play(events, now + firstSample, length);
        });
        now += numSamples;
        songBeats += hostPlays ? numSamples / samplesPerBeat() : 0;
    }

    /// Stops exactly there.
    void runTo(std::int64_t sample, int blockSize = 500) {
        while (now < sample)
            block(static_cast<int>(std::min<std::int64_t>(blockSize, sample - now)));
    }

    [[nodiscard]] double samplesPerBeat() const { return rate * 60 / tempo; }

    Sequencer sequencer;
    double rate, tempo = 120, songBeats = 0, jitterBeats = 0;
    bool hostPlays = false, logsModulation = false;

    std::int64_t now = 0;
    Records strokes, oneShots1, oneShots2;
    std::vector<float> modulation;

private:
    void play(const BlockEvents& events, std::int64_t start, int numSamples) {
        log(events.strokes, start, numSamples, strokes);
        log(events.oneShots1, start, numSamples, oneShots1);
        log(events.oneShots2, start, numSamples, oneShots2);
        // Takes as many values as the slice has samples. With logging on from the first block, an
        // index into the log is therefore a sample number.
        for (int i = 0; logsModulation && i < numSamples; ++i)
            modulation.push_back(sequencer.nextModulationSample());
    }

    static void log(std::span<const EventRecord> records, std::int64_t start, int numSamples, Records& into) {
        int earliest = 0;
        for (const EventRecord& record : records) {
            // ASSERT returns from the function on failure, so the function has to be void. Equal
            // offsets are in order, as an off and an on may share a sample.
            ASSERT_GE(record.sampleOffset(), earliest);
            ASSERT_LT(record.sampleOffset(), numSamples);
            earliest = record.sampleOffset();
            into.push_back({record.on, record.velocity, static_cast<double>(start + earliest)});
        }
    }
};

} // namespace vispel::test
