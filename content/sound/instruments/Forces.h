#pragma once

#include "content/sound/instruments/Random.h"
#include "content/sound/instruments/Recipe.h"

// The forces that set an instrument going, and the motions of the hand behind them.

namespace vispel::content {

/// A gain that wanders around 1 by `deviationDb`, taking `turnsPerSecond` new directions. Its end joins its start.
[[nodiscard]] Signal wanderingGain(std::size_t frames, float turnsPerSecond, float deviationDb, Random& random);

/// The pressure of bristles that arrive over `spreadSeconds`, rebound, and scrape on for `dragSeconds`.
[[nodiscard]] Signal landingPressure(float spreadSeconds, float dragSeconds);

/// The pressure of a brush that leaves the surface within `seconds`.
[[nodiscard]] Signal liftingPressure(float seconds);

/// The weight of a beater: one blow at `spreadSeconds`, and lighter ones from what lands just before and after.
[[nodiscard]] Signal blow(float contactSeconds, float spreadSeconds, Random& random);

/// The countless small impacts of bristles that cross a surface under `pressure`, at a `speed` of about 0 to 1.
[[nodiscard]] Signal friction(const Surface& surface, const Signal& pressure, float speed, Random& random);

/// How hard loose parts move after a blow at `startSeconds`: a quick rise, a fast drop and a lingering end.
[[nodiscard]] Signal agitation(const Rattle& rattle, float startSeconds, float settleSeconds);

/// The collisions of one loose part, each as strong as `agitation` is at the time.
[[nodiscard]] Signal collisions(const Signal& agitation, float perSecond, Random& random);

} // namespace vispel::content
