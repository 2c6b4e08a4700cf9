#pragma once

#include "content/sound/instruments/Random.h"
#include "content/sound/instruments/Recipe.h"

namespace vispel::content {

/// Where a body is touched, and how much that damps it.
struct Touch {
    float position = 0;
    float muteSeconds = unmuted;
    /// A blow's energy soon leaves the partials through the air and the shell. Bristles that keep sweeping feed them
    /// all the time, and then the touch alone damps them: they ring for its time, as lines a few hertz wide.
    bool sustained = false;
};

/// How a body answers one impulse. The two kinds of modes stay apart, because bristles wake them unequally.
struct Response {
    Signal partials;
    Signal overtones; ///< Not yet shaped by a band.
};

/// A body as a bank of decaying modes. Their frequencies are drawn once, so every sample is of the same object.
class Resonator {
public:
    /// `tuning` multiplies the frequencies of the partials.
    Resonator(const Body& body, Random& random, float tuning = 1);

    [[nodiscard]] Response respondTo(const Touch& touch) const;

    /// The whole of a response, in the body's own balance.
    [[nodiscard]] Signal blend(const Response& response) const;

private:
    struct Mode {
        float hz, ringSeconds;
        float centreGain, edgeGain;
        float shapeDepth; ///< How much of the gain comes and goes between the mode's nodes.
        float shapePhase;
        float startPhase = 0; ///< 0 sets off from rest, a quarter turn from the crest.
    };

    void addPartial(const Partial& partial, float tuning, float crestBelowHz, Random& random);
    void addOvertones(const Overtones& field, Random& random);
    [[nodiscard]] static Signal ring(const std::vector<Mode>& modes, const Touch& touch,
                                     bool dampedByTouchAlone = false);

    std::vector<Mode> partials, overtones;
    Band overtoneBand;
    float overtoneGain = 1;
};

} // namespace vispel::content
