#include "engine/sequencer/Timeline.h"

#include <cmath>

namespace vispel {

double wrapToLength(double position, int length) noexcept {
    // Once a sample, and nearly always within the first two passes, where fmod's exact rest is a plain difference.
    if (position >= 0 && position < 2.0 * length)
        return position < length ? position : position - length;
    const double rest = std::fmod(position, length);
    const double wrapped = rest < 0 ? rest + length : rest;
    return wrapped < length ? wrapped : 0; // A tiny negative rest rounds up to the length itself.
}

double Timeline::wrapPosition(double position, int length) const noexcept {
    double origin = startPosition;
    if (!countsFromTrigger())
        origin = mode == WrapMode::hostBeat ? std::round(origin) : 0;
    // Reducing the offset first keeps a huge one from costing the position its precision.
    return wrapToLength(position + offset % length - origin, length);
}

bool Timeline::countsFromTrigger() const noexcept {
    return hostPlaying ? mode == WrapMode::direct : mode != WrapMode::midi;
}

} // namespace vispel
