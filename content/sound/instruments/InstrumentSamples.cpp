#include "content/sound/instruments/InstrumentSamples.h"

#include "content/sound/instruments/InstrumentModel.h"
#include "content/sound/instruments/Studio.h"

#include <string>

namespace vispel::content {
namespace {

/// A brush held at one speed plays one loop alone, and a shorter one is heard going round. No length is a simple ratio
/// of its neighbour's, so two loops that are heard together do not repeat together.
constexpr std::array loopSeconds{6.91f, 6.73f, 6.53f, 6.37f, 6.19f, 6.07f};
constexpr std::size_t hitVariants = 16, brushVariants = 10;

// The engine applies its own velocity curves, so effort adds little level here. It also turns the sweep and Brush On
// down by 10 dB and Brush Off by 21, so these are recorded as loud as they can be, and the hits to suit them.
constexpr ByEffort loopDb{-14.5f, -12};
constexpr ByEffort brushOnDb{-19.5f, -17.5f};
constexpr ByEffort brushOffDb{-16, -14};
constexpr ByEffort openHitDb{-21.5f, -19};
constexpr ByEffort closedHitDb{-24, -21.5f};

/// Calls `recordOne(index, effort, random)` for each of `count` efforts from 0 to 1, with a seed of its own.
template <typename Function>
std::vector<Signal> recordSeries(const std::string& name, std::size_t count, Function recordOne) {
    std::vector<Signal> series;
    for (std::size_t index = 0; index < count; ++index) {
        Random random(name + std::to_string(index));
        series.push_back(recordOne(index, static_cast<float>(index) / static_cast<float>(count - 1), random));
    }
    return series;
}

} // namespace

InstrumentSamples record(const Recipe& recipe) {
    const InstrumentModel model(recipe);
    const Studio studio(recipe.microphone);
    const std::string name(recipe.archiveName);

    const auto loop = [&](std::size_t index, float speed, Random& random) {
        const std::size_t frames = framesIn(loopSeconds[index]);
        return studio.recordLoop(model.sweep(speed, frames, random), frames, loopDb.at(speed));
    };
    const auto brushOn = [&](std::size_t, float effort, Random& random) {
        return studio.recordOneShot(model.brushOn(effort, random), brushOnDb.at(effort));
    };
    const auto brushOff = [&](std::size_t, float effort, Random& random) {
        return studio.recordOneShot(model.brushOff(effort, random), brushOffDb.at(effort));
    };
    const auto hits = [&](const char* strokeName, const Stroke& stroke, const ByEffort& loudnessDb) {
        return recordSeries(name + strokeName, hitVariants, [&](std::size_t, float effort, Random& random) {
            const float unevennessDb = random.uniform(-0.5f, 0.5f);
            return studio.recordOneShot(model.hit(stroke, effort, random),
                                        loudnessDb.at(effort) + stroke.levelDb + unevennessDb);
        });
    };

    return {.loops = recordSeries(name + "sweep", loopSeconds.size(), loop),
            .keySets = {
                recordSeries(name + "on", brushVariants, brushOn), recordSeries(name + "off", brushVariants, brushOff),
                hits("low closed", recipe.lowClosed, closedHitDb), hits("low open", recipe.lowOpen, openHitDb),
                hits("high closed", recipe.highClosed, closedHitDb), hits("high open", recipe.highOpen, openHitDb)}};
}

} // namespace vispel::content
