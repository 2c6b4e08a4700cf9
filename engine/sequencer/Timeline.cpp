#include "engine/sequencer/Timeline.h"

#include <cmath>
#include <cstdint>

namespace vispel {
namespace {

// Where the passes before a position, times the length, still make an exact whole number.
constexpr double maxPositionForPassCount = 0x1p48;

} // namespace

double wrapToLength(double position, int length) noexcept {
    // Once a sample, and nearly always within the first two passes, where fmod's exact rest is a plain difference.
    if (position >= 0 && position < 2.0 * length)
        return position < length ? position : position - length;
    // Beyond them, once a call: the difference from the start of the pass is just as exact, since both lie on the
    // position's own grid. The division may round the count of passes one off, and then the check sends it to fmod.
    if (position > 0 && position < maxPositionForPassCount) {
        const auto passes = static_cast<std::int64_t>(position / length);
        const double rest = position - static_cast<double>(passes) * length;
        if (rest >= 0 && rest < length)
            return rest;
    }
    const double rest = std::fmod(position, length);
    const double wrapped = rest < 0 ? rest + length : rest;
    return wrapped < length ? wrapped : 0; // A tiny negative rest rounds up to the length itself.
}

double Timeline::wrapPosition(double position, int length) const noexcept {
    double origin = startPosition;
    if (!countsFromTrigger())
        origin = mode == WrapMode::hostBeat ? startBeat.load() : 0;
    // Reducing the offset first keeps a huge one from costing the position its precision. It is nearly always within
    // the pattern already, where the division would cost more than the rest of the call.
    const std::int32_t shift = offset;
    return wrapToLength(position + (shift >= 0 && shift < length ? shift : shift % length) - origin, length);
}

bool Timeline::countsFromTrigger() const noexcept {
    return hostPlaying ? mode == WrapMode::direct : mode != WrapMode::midi;
}

} // namespace vispel
