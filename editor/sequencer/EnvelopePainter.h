#pragma once

#include "editor/sequencer/Plot.h"
#include "engine/sequencer/EnvelopePoint.h"

#include <span>

namespace vispel {

/// Draws an envelope as a filled curve, with its points and the handles of its segments. `points` runs from the start
/// point to the end point.
void paintEnvelope(juce::Graphics&, const Plot&, std::span<const EnvelopePoint> points);

} // namespace vispel
