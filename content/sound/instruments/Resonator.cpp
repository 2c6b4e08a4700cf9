#include "content/sound/instruments/Resonator.h"

#include <algorithm>
#include <array>
#include <complex>

namespace vispel::content {
namespace {

constexpr float nepersIn60Db = 6.908f;
constexpr float highestModeHz = 19000;

/// A mode is followed until it has fallen by 78 dB, but no longer than any sample may last.
constexpr float ringTimesFollowed = 1.3f;
constexpr float longestResponseSeconds = 12;

/// The amplitude at which a decaying sine has a magnitude of 1.
float unitAmplitude(float ringSeconds) {
    return std::sqrt(4 * nepersIn60Db / (ringSeconds * sampleRateHz));
}

/// Turns a run of consecutive phasors at a time, which the compiler vectorises. A `startPhase` of 0 sets off from rest.
void addDecayingSine(Signal& output, float hz, float ringSeconds, float amplitude, float startPhase) {
    constexpr std::size_t lanes = 16;
    const std::size_t frames = framesIn(std::min(ringTimesFollowed * ringSeconds, longestResponseSeconds));
    const std::size_t runs = frames / lanes + 1;
    output.resize(std::max(output.size(), runs * lanes));

    const auto step = std::exp(std::complex<double>(-nepersIn60Db / ringSeconds, 2 * pi * hz) / double{sampleRateHz});
    std::array<float, lanes> re{}, im{};
    const auto start = std::polar(1.0, double{startPhase});
    std::complex<double> phasor = 1;
    for (std::size_t lane = 0; lane < lanes; ++lane, phasor *= step) {
        const auto lead = phasor * start;
        re[lane] = amplitude * static_cast<float>(lead.real());
        im[lane] = amplitude * static_cast<float>(lead.imag());
    }

    const auto turnRe = static_cast<float>(phasor.real()), turnIm = static_cast<float>(phasor.imag());
    for (float *run = output.data(), *end = run + runs * lanes; run != end; run += lanes)
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            const float oldRe = re[lane], oldIm = im[lane];
            run[lane] += oldIm;
            re[lane] = oldRe * turnRe - oldIm * turnIm;
            im[lane] = oldRe * turnIm + oldIm * turnRe;
        }
}

} // namespace

Resonator::Resonator(const Body& body, Random& random, float tuning) : overtoneBand(body.overtones.band) {
    for (const Partial& partial : body.partials)
        if (partial.hz > 0)
            addPartial(partial, tuning, body.crestBelowHz, random);
    addOvertones(body.overtones, random);
    const Signal typical = filtered(ring(overtones, {.position = 0.5f}), overtoneBand);
    overtoneGain = gainOf(body.overtones.levelDb) / magnitudeOf(typical);
}

Response Resonator::respondTo(const Touch& touch) const {
    // Well below its lowest mode a body only pushes the air around, and radiates next to nothing.
    const Band radiated{.lowHz = partials.empty() ? Band{}.lowHz : 0.33f * partials.front().hz};
    return {filtered(ring(partials, touch, touch.sustained), radiated), ring(overtones, touch)};
}

Signal Resonator::blend(const Response& response) const {
    Signal whole = response.partials;
    add(whole, filtered(response.overtones, overtoneBand), overtoneGain);
    return whole;
}

/// No real body is symmetrical, so each partial has a weaker twin that beats with it and outlasts it.
void Resonator::addPartial(const Partial& partial, float tuning, float crestBelowHz, Random& random) {
    constexpr float shapeDepth = 0.15f, twinGain = 0.17f, mainRingShare = 0.6f;
    // The lowest modes set off together, which is the punch of a drum. Higher ones reach the microphone in any phase.
    constexpr float coherentBelowHz = 260;
    const float mainRingSeconds = mainRingShare * partial.ringSeconds;
    const bool fromCrest = partial.hz < crestBelowHz;
    const bool coherent = fromCrest || partial.hz < coherentBelowHz;
    const float amplitude = unitAmplitude(mainRingSeconds) * (coherent ? 1 : random.sign());
    const Mode main{.hz = partial.hz * tuning,
                    .ringSeconds = mainRingSeconds,
                    .centreGain = amplitude * gainOf(partial.centreDb),
                    .edgeGain = amplitude * gainOf(partial.edgeDb),
                    .shapeDepth = shapeDepth,
                    .shapePhase = random.uniform(0, 2 * pi),
                    .startPhase = fromCrest ? pi / 2 : 0};

    Mode twin = main;
    twin.hz += random.uniform(1.5f, 4) / partial.ringSeconds;
    twin.ringSeconds = 1.25f * partial.ringSeconds;
    twin.centreGain *= twinGain;
    twin.edgeGain *= twinGain;
    partials.insert(partials.end(), {main, twin});
}

void Resonator::addOvertones(const Overtones& field, Random& random) {
    constexpr float edgeBoost = 1.7f, ringScatter = 0.3f;
    for (float hz = 0.8f * field.band.lowHz; hz < highestModeHz; hz += field.spacingHz * random.uniform(0.2f, 1.8f)) {
        const float ringSeconds = field.ringSeconds * std::pow(1000 / hz, field.ringSlope) * random.factor(ringScatter);
        const float gain = random.uniform(0.5f, 1);
        overtones.push_back({.hz = hz,
                             .ringSeconds = ringSeconds,
                             .centreGain = gain,
                             .edgeGain = gain * edgeBoost,
                             .shapeDepth = 1,
                             .shapePhase = random.uniform(0, 2 * pi)});
    }
}

Signal Resonator::ring(const std::vector<Mode>& modes, const Touch& touch, bool dampedByTouchAlone) {
    Signal response;
    for (const Mode& mode : modes) {
        const float ringSeconds =
            dampedByTouchAlone ? touch.muteSeconds : 1 / (1 / mode.ringSeconds + 1 / touch.muteSeconds);
        // Nodes lie closer together in higher modes, so a small miss changes the top of a hit and spares its pitch.
        const float radiansToEdge = 0.7f * std::sqrt(mode.hz);
        const float shape =
            std::lerp(1.0f, std::cos(radiansToEdge * touch.position + mode.shapePhase), mode.shapeDepth);
        const float gain = mode.centreGain * std::pow(mode.edgeGain / mode.centreGain, touch.position);
        addDecayingSine(response, mode.hz, ringSeconds, shape * gain, mode.startPhase);
    }
    fadeOut(response, response.size() / 8);
    return response;
}

} // namespace vispel::content
