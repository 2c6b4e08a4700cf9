#pragma once

#include <array>

namespace vispel {

/// The sampler's key sets that an instrument fills, numbered as its description numbers them.
namespace key_set {
enum Index : int { brushOn, brushOff, oneShot1, oneShot2, oneShot3, oneShot4, count };
}

inline constexpr int keysPerOctave = 12;

/// What a MIDI key does. Two octaves repeat over the whole keyboard: the lower one plays the key sets, each on two
/// keys so that two fingers can roll, and the upper one plays the twelve pattern slots.
struct MappedKey {
    /// The lowest key of one such pair of octaves.
    static constexpr int baseKey = 36;

    constexpr explicit MappedKey(int midiNote) noexcept
        : position(midiNote % keysPerOctave), playsSlot(midiNote / keysPerOctave % 2 != baseKey / keysPerOctave % 2) {}

    [[nodiscard]] constexpr key_set::Index keySet() const noexcept {
        constexpr std::array order{key_set::oneShot1, key_set::oneShot2, key_set::oneShot3,
                                   key_set::oneShot4, key_set::brushOn,  key_set::brushOff};
        return order[static_cast<std::size_t>(position) % order.size()];
    }

    int position; ///< Semitones above C; in the upper octave, the slot.
    bool playsSlot;
};

} // namespace vispel
