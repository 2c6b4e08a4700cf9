/*
 * A slow reference for the sampler, kept simple enough to check by reading. noteOn claims a voice
 * and then applies the chokes of its key set to the active voices; nextSample asks each voice for
 * one frame, adds them up and records the peaks. Call noteOn for all notes of a block before the
 * first nextSample, because offsets count from there and duplicates are recognised only until
 * then.
 */
#pragma once

#include "engine/dsp/SmoothedGain.h"
#include "engine/sampler/KeySetDescriptor.h"
#include "tests/engine/sampler/Recordings.h"

#include <algorithm>
#include <array>

namespace vispel::test {

/// What the sampler must sound like, worked out one frame at a time with no thought for speed.
/// Each key set has one sample.
struct PlainSampler {
    struct KeySet {
        Pcm pcm;
        int channels = 1;
        bool packed = false;
        int group = 0;
        std::vector<ChokeEntry> chokes;

        [[nodiscard]] int frames() const { return static_cast<int>(pcm.size()) / channels; }
        // Frames below 0 are silence, and those past the end start again from the first.
        [[nodiscard]] float left(int frame) const {
            return frame < 0 ? 0.0f : pcm[static_cast<std::size_t>(frame % frames() * channels)] / 32767.0f;
        }
    };

    struct Voice {
        bool active = false, pending = true;
        // Counts up from 1 with each note, so the lowest serial among active voices is the oldest.
        unsigned serial = 0;
        std::size_t keySet = 0;
        int delay = 0;
        float gain = 0, increment = 0;
        double position = 0;
        SmoothedGain level{1};
        float chokeTarget = 1;
        int chokeRamp = 0, chokeCountdown = -1;

        float renderFrame(const KeySet& set) {
            pending = false;
            if (!active || delay-- > 0)
                return 0;

            // A packed voice reads one step ahead and one frame back. At an increment of 1 that
            // cancels out; at 0.5 the first read lies halfway between silence and frame 0, so a
            // first frame of 100 is heard as 50.
            const double readAt = set.packed ? position + increment : position;
            position += increment;
            const int frame = static_cast<int>(readAt) - (set.packed ? 1 : 0);
            const auto fraction = static_cast<float>(readAt - std::floor(readAt));
            const float value = set.left(frame) * (1 - fraction) + set.left(frame + 1) * fraction;

            const float fade = level.nextValue();
            // The position has already moved on, so this decides about the next frame. Four frames
            // at an increment of 1 give three values, and the last frame is not played.
            active = fade > 1.6e-5f && position < set.frames() - 1;
            // Runs after the level was read: a choke at offset 3 is set once frames 0 to 2 are
            // done, and frame 3 is the first to fade.
            if (chokeCountdown > 0 && --chokeCountdown == 0)
                level.setTarget(chokeTarget, chokeRamp);
            return fade > 1.6e-5f ? value * std::min(fade, 1.0f) * gain : 0;
        }
    };

    void noteOn(std::size_t keySet, int offset, int velocity, float gain, float pitch) {
        for (const auto& voice : voices)
            if (voice.active && voice.pending && voice.keySet == keySet && voice.delay == offset)
                return;

        *std::min_element(voices.begin(), voices.end(),
                          [](const Voice& a, const Voice& b) {
                              // Idle voices count as 0 and go first; with none idle, the oldest
                              // voice is replaced, and its fade and chokes are reset with it.
                              return (a.active ? a.serial : 0) < (b.active ? b.serial : 0);
                          }) = {.active = true,
                                .serial = ++started,
                                .keySet = keySet,
                                .delay = offset,
                                .gain = gain,
                                .increment = pitch * 44100 / rate};

        for (const auto& choke : keySets[keySet].chokes) {
            // The new voice is already in the list, so a key set that chokes its own group also
            // chokes its own note.
            for (auto& voice : voices) {
                if (!voice.active || keySets[voice.keySet].group != choke.group)
                    continue;
                // Velocity 127 takes the full amount; at 0, a choke velocity of 0.5 halves it.
                // Targets add up over several chokes and may fall below 0, which makes the fade
                // steeper.
                voice.chokeTarget -= (1 - (1 - velocity / 127.0f) * choke.velocity) * choke.amount;
                voice.chokeRamp = static_cast<int>(choke.time * rate);
                voice.chokeCountdown = offset;
                if (offset == 0)
                    voice.level.setTarget(voice.chokeTarget, voice.chokeRamp);
            }
        }
    }

    float nextSample() {
        float sum = 0;
        for (auto& voice : voices) {
            const float value = voice.renderFrame(keySets[voice.keySet]);
            // Six meters are shared by key set number modulo 6, and only positive values raise
            // them.
            peaks[voice.keySet % 6] = std::max(peaks[voice.keySet % 6], value);
            sum += value;
        }
        return sum;
    }

    float rate = 44100;
    std::vector<KeySet> keySets;
    std::array<Voice, 32> voices{};
    std::array<float, 6> peaks{};
    unsigned started = 0;
};

} // namespace vispel::test
