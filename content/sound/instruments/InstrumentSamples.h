#pragma once

#include "content/sound/instruments/Recipe.h"

#include <array>

namespace vispel::content {

/// Everything that is recorded of one instrument.
struct InstrumentSamples {
    /// Slow to fast.
    std::vector<Signal> loops;
    /// The variants, soft to hard, of Brush On, Brush Off and the four One Shots.
    std::array<std::vector<Signal>, 6> keySets;
};

/// The same recipe always gives the same samples. Any thread.
[[nodiscard]] InstrumentSamples record(const Recipe& recipe);

} // namespace vispel::content
