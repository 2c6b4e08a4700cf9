/*
 * Builds a complete saved state as raw bytes, so that tests can load it, damage it or compare it
 * with what a processor writes. The constructor writes the fields strictly in sequence, and the
 * offset constants name places in that same sequence, so a change to one needs the same change in
 * the other. Tests then alter single fields with `put`, shorten the block with `cutAt`, and hand
 * it over with `loadInto`.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vispel::test {

/// A host's state written field by field, with none of the engine's code, and with no field at its default.
struct StateBytes {
    // Where the fields lie, in bytes.
    static constexpr std::size_t envelopeBytes = 60, eventBytes = 72, slotBytes = 16 + envelopeBytes + eventBytes;
    static constexpr std::size_t afterSlots = 12 * slotBytes;
    static constexpr std::size_t patternSlotAt = afterSlots + 100, followLockAt = afterSlots + 104;
    static constexpr std::size_t modesAt = afterSlots + 112, offsetsAt = afterSlots + 208;
    static constexpr std::size_t instrumentAt = afterSlots + 304, viewAt = afterSlots + 308;
    static constexpr std::size_t parametersAt = afterSlots + 3280, roomAt = parametersAt + 88;
    static constexpr std::size_t tabAt = parametersAt + 104, presetHashesAt = parametersAt + 488;

    // Sixty-fourths are exact in a float, and each index gets its own value: 0 gives 0.3125, 23
    // gives 0.671875.
    static float parameterValue(int index) { return static_cast<float>(index + 20) / 64; }

    StateBytes() {
        juce::MemoryOutputStream out(block, false);
        const auto ints = [&out](std::initializer_list<int> values) {
            for (const int value : values)
                out.writeInt(value);
        };
        const auto floats = [&out](std::initializer_list<float> values) {
            for (const float value : values)
                out.writeFloat(value);
        };

        for (int slot = 0; slot < 12; ++slot) {
            // Tells the slots apart: slot 0 gets 0.25 and slot 11 gets 0.9375, both exact in a
            // float.
            const float strength = static_cast<float>(slot + 4) / 16;
            ints({envelopeBytes});
            floats({0, 0.25f, 0.5f, 0.5f, 1.5f, strength, 0.25f, 0.75f, 4, 0.25f, 0.5f, 0.5f, 4, 0, 0});
            // The 72 bytes are counted from the 12 that follows it: five ints and thirteen floats.
            ints({eventBytes, 12});
            floats({0, strength, 1.5f});
            ints({12});
            floats({0.25f, 0.75f, 0});
            ints({12});
            floats({0.5f, 0.5f, 1});
            ints({2});
            floats({0.0078125f, 0.25f});
            ints({1});
            floats({0.015625f, 0.125f});
            // With these two and the two size fields, a slot has 16 bytes beside its envelope and
            // events, 148 in all.
            ints({1000 + slot, -2000 - slot});
        }
        out.writeRepeatedByte(0, 96);
        // After the 96 zeros, the 5 lands at `patternSlotAt` and the 0 after it at `followLockAt`.
        ints({7, 5, 0, 1});
        for (int slot = 0; slot < 12; ++slot)
            ints({2, 3});
        for (int slot = 0; slot < 12; ++slot)
            ints({slot, 2 * slot});
        // The first 1 is at `instrumentAt` and the 28 at `viewAt`. The seven ints after it are
        // those 28 bytes, and the zeros fill up to `parametersAt`: 308 + 4 + 2968 = 3280.
        ints({1, 28, 1, 0, 1, 0, 1, 2, 3});
        out.writeRepeatedByte(0, 2968 - 28);

        for (int index = 0; index < 22; ++index)
            floats({parameterValue(index)});
        // The 4 is at `roomAt`, and the last 1, sixteen bytes on, at `tabAt`.
        ints({4, 2, 1, 0, 1});
        floats({0.625f});
        ints({11});
        floats({parameterValue(22), parameterValue(23)});
        // Ends the block exactly at `presetHashesAt` (124 + 364 = 488), so a `put` there appends.
        out.writeRepeatedByte(0, 364);
    }

    /// Overwrites the field at `offset`, or appends it there.
    template <typename Number>
    StateBytes& put(std::size_t offset, Number value) {
        // Only ever grows the block, with zeros in any gap. The width written is that of `Number`,
        // so a literal of the wrong type overwrites neighbouring fields or only part of one.
        block.ensureSize(offset + sizeof value, true);
        block.copyFrom(&value, static_cast<int>(offset), sizeof value);
        return *this;
    }

    // For shortening only: a larger size would add bytes of undefined content.
    StateBytes& cutAt(std::size_t size) {
        block.setSize(size);
        return *this;
    }

    void loadInto(juce::AudioProcessor& processor) const {
        processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    }

    juce::MemoryBlock block;
};

} // namespace vispel::test
