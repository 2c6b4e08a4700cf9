#pragma once

#include "content/sound/instruments/Signal.h"

namespace vispel::content {

/// The broad shape of a spectrum: it falls by 18 dB an octave below `lowHz`, by 3 above `kneeHz`, and by 12 more
/// above `highHz`.
struct Band {
    float lowHz = 20;
    float kneeHz = 20000;
    float highHz = 20000;
};

/// Filters keep the length, so a signal must come with room for their ringing.
[[nodiscard]] Signal filtered(Signal signal, const Band& band);

/// An air space in which a sound bounces to and fro, losing some of its top on every trip.
struct Hollow {
    float tripsPerSecond = 0;
    float reflection = 0; ///< Negative if one end is closed, which leaves only the odd harmonics.
};

/// Lengthens the signal by its echoes.
[[nodiscard]] Signal echoed(Signal signal, const Hollow& hollow);

/// The response of `band` to a single impulse.
[[nodiscard]] Signal clickOf(const Band& band);

/// Weights a signal roughly as the ear does, so that magnitudes compare as loudness.
[[nodiscard]] Signal weightedForLoudness(Signal signal);

} // namespace vispel::content
