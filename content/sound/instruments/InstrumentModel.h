#pragma once

#include "content/sound/instruments/Resonator.h"

namespace vispel::content {

/// The physical model that all instruments share: forces from a beater or from bristles drive a body, and the body
/// throws its loose parts about. Efforts run from 0 to 1, and the sounds come at no particular level.
class InstrumentModel {
public:
    /// The recipe must outlive the model.
    explicit InstrumentModel(const Recipe& recipe);

    [[nodiscard]] Signal hit(const Stroke& stroke, float effort, Random& random) const;

    /// The brush setting down at the start of a sweep.
    [[nodiscard]] Signal brushOn(float effort, Random& random) const;

    /// The brush leaving at the end of a sweep, and the body ringing free.
    [[nodiscard]] Signal brushOff(float effort, Random& random) const;

    /// `frames` of steady sweeping and the ring after them. Wrapped at `frames`, it is a loop without a seam.
    [[nodiscard]] Signal sweep(float speed, std::size_t frames, Random& random) const;

private:
    [[nodiscard]] Signal thump(const Response& response, const Beater& beater, float effort, Random& random) const;
    [[nodiscard]] Signal scratch(const Response& response, const Signal& pressure, float speed, Random& random) const;
    [[nodiscard]] Signal brushing(const Response& response, const Signal& pressure, float speed, Random& random) const;
    /// What one bristle's impact sounds like, apart from the partials of the body.
    [[nodiscard]] Signal bristleImpact(const Response& response, const Band& band) const;
    [[nodiscard]] Signal rattle(const Response& response, const Signal& agitation, float effort, Random& random) const;

    const Recipe& recipe;
    Random workshop; ///< Draws what stays the same in every sample.
    Resonator body;
    std::vector<Signal> looseParts; ///< The response of each.
};

} // namespace vispel::content
