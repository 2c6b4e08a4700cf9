#pragma once

#include "content/sound/instruments/Recipe.h"

namespace vispel::content {

/// Turns the model's sounds into finished samples: heard through a microphone in a small booth, set to a loudness,
/// and kept below full scale. Loudness is a weighted RMS in dBFS.
class Studio {
public:
    explicit Studio(const Microphone& microphone);

    /// Loudness is that of the first 150 ms. The sample starts and ends at zero.
    [[nodiscard]] Signal recordOneShot(const Signal& sound, float loudnessDb) const;

    /// The result is `frames` long, and its end runs on into its start.
    [[nodiscard]] Signal recordLoop(const Signal& sound, std::size_t frames, float loudnessDb) const;

private:
    [[nodiscard]] Signal throughMicrophone(Signal sound) const;

    Microphone microphone;
    Signal booth; ///< The direct sound and its reflections.
};

} // namespace vispel::content
