#pragma once

#include "engine/effects/StereoBlock.h"
#include "engine/effects/reverb/ReverbDelayLine.h"

#include <algorithm>
#include <array>

namespace vispel {

/// Each side's recent input, which the parts of a room read back.
using StereoHistory = std::array<ReverbDelayLine<float>, 2>;

/// Copies as many samples as `into` holds, from `lookBack` samples before the newest input on.
inline StereoBlock copyPast(const StereoHistory& history, std::size_t lookBack, StereoBlock into) noexcept {
    std::copy_n(history[0].past(lookBack), into.size(), into.left.data());
    std::copy_n(history[1].past(lookBack), into.size(), into.right.data());
    return into;
}

} // namespace vispel
