#pragma once

#include "engine/effects/ReverbCharacter.h"
#include "engine/effects/reverb/ReverbTypeTable.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vispel::test {

/// What the reverb must sound like, worked out one sample and one loop at a time, in double precision, with no thought
/// for speed. It is the reverb as the processor builds it, given a character and a decay before `prepare`, so that it
/// glides from the processor's first settings to those and then holds them.
class PlainReverb {
public:
    PlainReverb(const ReverbCharacter& character, double decayTargetSeconds, double sampleRateHz)
        : rate(sampleRateHz),
          type(ReverbTypeTable.at(character.reverbType)),
          preDelaySamples(samples(character.preDelayMs / 1000)),
          preEq(character.preEq, rate),
          postEq(character.postEq, rate) {
        const std::pair<Glide*, float> targets[] = {{&decaySeconds, static_cast<float>(decayTargetSeconds)},
                                                    {&dampingHz, character.dampingHz},
                                                    {&spread, character.spread},
                                                    {&modRateHz, character.modRateHz},
                                                    {&modDepth, character.modDepth},
                                                    {&diffusion, character.diffusion},
                                                    {&earlyLateMix, character.earlyLateMix}};
        for (const auto& [glide, target] : targets)
            glide->setTarget(target);

        for (std::size_t k = 0; k < type.combPairs; ++k) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                left.combs[k][lane].delay = samples(combSeconds[k][lane] + type.leftCombOffsetSeconds[lane]);
                right.combs[k][lane].delay = samples(combSeconds[k][lane] + type.rightCombOffsetSeconds[lane]);
            }
        }
        for (std::size_t lane = 0; lane < 4; ++lane)
            left.modulated[lane].delay = right.modulated[lane].delay = samples(modulatedCombSeconds[lane]);

        // As `prepare` does: it takes the decay, damping and depth one step, and the modulation rate two.
        setDecay(decaySeconds.next());
        setDamping(dampingHz.next());
        modRateHz.next();
        setModRate(modRateHz.next());
        setModDepth(modDepth.next());
    }

    std::array<double, 2> next(double inLeft, double inRight) {
        const double width = spread.next(), lateShare = earlyLateMix.next(), diffusionNow = diffusion.next();
        follow(decaySeconds, &PlainReverb::setDecay);
        follow(dampingHz, &PlainReverb::setDamping);
        follow(modRateHz, &PlainReverb::setModRate);
        follow(modDepth, &PlainReverb::setModDepth);

        const double delayed[] = {left.input.delayed(preDelaySamples, inLeft),
                                  right.input.delayed(preDelaySamples, inRight)};
        const auto equalised = preEq.process({delayed[0], delayed[1]});
        std::array<double, 2> early{}, late{};
        Side* sides[] = {&left, &right};
        for (std::size_t s = 0; s < 2; ++s) {
            Side& side = *sides[s];
            for (std::size_t i = 0; i < type.earlyTaps.size(); ++i) {
                const double gain = type.earlyTaps[i].gain * (&side == &left ? spreadGain(i, width) : 1);
                early[s] += gain * side.early.read(samples(type.earlyTaps[i].seconds));
            }
            side.early.write(equalised[s]);

            const double diffused =
                allPass(side.inputDiffuser, samples(type.diffuserSeconds), type.diffuserCoefficient, early[s]);
            const double lateInput = equalised[s] * (1 - diffusionNow) + diffused * diffusionNow;
            double sum = 0;
            for (std::size_t k = 0; k < type.combPairs; ++k)
                for (std::size_t lane = 0; lane < 4; ++lane)
                    sum += type.lateGain * combSign[lane] * comb(side.combs[k][lane], side.pole, lateInput);
            for (std::size_t lane = 0; lane < 4; ++lane)
                sum += type.lateGain * combSign[lane] * modulatedComb(side, lane, lateInput);
            late[s] = allPass(side.outputDiffuser, samples(outputDiffuserSeconds), outputDiffuserCoefficient, sum);
        }

        const auto equalisedLate = postEq.process(late);
        std::array<double, 2> out;
        for (std::size_t s = 0; s < 2; ++s)
            out[s] = (early[s] * 0.707 * (1 - lateShare) + equalisedLate[s] * lateShare) * 1.1;
        const double centre = (out[0] + out[1]) * 0.707 * (1 - width);
        return {out[0] * width + centre, out[1] * width + centre};
    }

private:
    static constexpr double outputDiffuserSeconds = 0.00938, outputDiffuserCoefficient = -0.6;
    static constexpr double combSign[] = {1, -1, 1, -1};
    static constexpr double modRateOffsetsHz[2][4] = {{-0.02, -0.01, 0, 0.01}, {0.01, 0, -0.01, -0.02}};
    static constexpr double modDepthOffsets[2][4] = {{-0.05, -0.03, 0, -0.02}, {-0.02, 0, -0.03, -0.05}};
    static constexpr double lfoCycle = 65536;

    /// The reverb keeps its delays, phases and glides in floats, and so does the model: a burst as sharp as a test's
    /// shows the few millionths of a sample that they lose.
    static double asFloat(double x) { return static_cast<float>(x); }
    [[nodiscard]] double samples(double seconds) const { return asFloat(asFloat(seconds) * rate); }

    static double dbToGain(double db) { return std::pow(10.0, db / 20); }

    /// Of the left side's early tap: by turns softer and louder than the right side's, more so the wider the sound, and
    /// 1 dB louder at no width at all.
    double spreadGain(std::size_t tap, double width) const {
        const double sign = tap % 2 == 0 ? -1 : 1;
        const double differenceDb = sign * (type.spreadDb + type.spreadDbPerTap * static_cast<double>(tap));
        return dbToGain(differenceDb * width + (1 - width));
    }

    /// Goes to its target in 256 equal steps, and may end a rounding away from it.
    struct Glide {
        explicit Glide(float value) : current(value), target(value) {}
        void setTarget(float value) {
            if (value == target)
                return;
            target = value;
            remaining = 256;
            step = (target - current) / static_cast<float>(remaining);
        }
        [[nodiscard]] bool isMoving() const { return remaining > 0; }
        double next() {
            if (remaining == 0)
                return target;
            --remaining;
            return current += step;
        }
        float current, target, step = 0;
        int remaining = 0;
    };

    /// All that was ever written to it.
    struct Line {
        /// What was written `ago` samples before the next one; 0 before anything was.
        [[nodiscard]] double at(std::size_t ago) const {
            return ago == 0 || ago > written.size() ? 0 : written[written.size() - ago];
        }
        /// Between two written samples.
        [[nodiscard]] double read(double delay) const {
            const double whole = std::floor(delay), fraction = delay - whole;
            const auto ago = static_cast<std::size_t>(whole);
            return (1 - fraction) * at(ago) + fraction * at(ago + 1);
        }
        void write(double x) { written.push_back(x); }
        /// Reads `delay` behind `x`, then writes it; a delay of 0 is `x` itself.
        double delayed(double delay, double x) {
            const double y = delay == 0 ? x : read(delay);
            write(x);
            return y;
        }
        std::vector<double> written;
    };

    struct Loop {
        Line line;
        double delay = 0, feedback = 0, state = 0, lfoPhase = 0, lfoIncrement = 0, depth = 0;
    };

    struct Side {
        Line input, early, inputDiffuser, outputDiffuser;
        std::array<std::array<Loop, 4>, 5> combs;
        std::array<Loop, 4> modulated;
        double pole = 0; // Of the damping low-pass in every loop.
    };

    /// One pair of filters, for the two sides, that glides from where a band starts to its settings.
    class Band {
    public:
        Band(const EqualizerBand::Settings& settings, double sampleRate) : type(settings.type), rate(sampleRate) {
            if (settings.bypass || type == EqualizerBand::Type::highPass || type == EqualizerBand::Type::lowPass)
                throw std::invalid_argument("No stored character has such a band.");
            frequency.setTarget(settings.frequencyHz);
            q.setTarget(settings.q);
            gain.setTarget(static_cast<float>(dbToGain(settings.gainDb)));
        }

        std::array<double, 2> process(std::array<double, 2> x) {
            if (frequency.isMoving() || q.isMoving() || gain.isMoving())
                design(frequency.next(), q.next(), gain.next());
            for (std::size_t s = 0; s < 2; ++s) { // Transposed direct form II.
                const double y = b[0] * x[s] + s1[s];
                s1[s] = b[1] * x[s] - a[1] * y + s2[s];
                s2[s] = b[2] * x[s] - a[2] * y;
                x[s] = y;
            }
            return x;
        }

    private:
        void design(double hz, double qNow, double gainNow) {
            const double w = 2 * std::numbers::pi * hz / rate, cosW = std::cos(w), alpha = std::sin(w) / (2 * qNow);
            const double A = std::sqrt(gainNow), shelf = 2 * std::sqrt(A) * alpha;
            std::array<double, 3> top, bottom;
            switch (type) {
            case EqualizerBand::Type::lowShelf:
                top = {A * ((A + 1) - (A - 1) * cosW + shelf), 2 * A * ((A - 1) - (A + 1) * cosW),
                       A * ((A + 1) - (A - 1) * cosW - shelf)};
                bottom = {(A + 1) + (A - 1) * cosW + shelf, -2 * ((A - 1) + (A + 1) * cosW),
                          (A + 1) + (A - 1) * cosW - shelf};
                break;
            case EqualizerBand::Type::highShelf:
                top = {A * ((A + 1) + (A - 1) * cosW + shelf), -2 * A * ((A - 1) + (A + 1) * cosW),
                       A * ((A + 1) + (A - 1) * cosW - shelf)};
                bottom = {(A + 1) - (A - 1) * cosW + shelf, 2 * ((A - 1) - (A + 1) * cosW),
                          (A + 1) - (A - 1) * cosW - shelf};
                break;
            default:
                top = {1 + alpha * A, -2 * cosW, 1 - alpha * A};
                bottom = {1 + alpha / A, -2 * cosW, 1 - alpha / A};
            }
            for (std::size_t i = 0; i < 3; ++i) {
                b[i] = top[i] / bottom[0];
                a[i] = bottom[i] / bottom[0];
            }
        }

        EqualizerBand::Type type;
        double rate;
        Glide frequency{1000}, q{0.1f}, gain{1}; // Where every band starts.
        std::array<double, 3> b{}, a{};
        std::array<double, 2> s1{}, s2{};
    };

    /// Smears an echo into many without changing the tone.
    static double allPass(Line& line, double delay, double coefficient, double x) {
        const double delayed = line.read(delay);
        const double fedBack = coefficient * delayed + x;
        line.write(fedBack);
        return delayed - coefficient * fedBack;
    }

    /// One round of a damped loop; gives what comes out of its low-pass.
    static double comb(Loop& loop, double pole, double x) {
        loop.state = (1 - pole) * loop.line.read(loop.delay) + pole * loop.state;
        loop.line.write(loop.feedback * (loop.state + x));
        return loop.state;
    }

    /// A loop that is heard through a tap which a sine moves up to `depth` samples further back.
    double modulatedComb(Side& side, std::size_t lane, double x) {
        Loop& loop = side.modulated[lane];
        const double back = loop.depth * (std::sin(2 * std::numbers::pi * loop.lfoPhase / lfoCycle) * 0.5 + 0.5);
        loop.lfoPhase = asFloat(std::fmod(loop.lfoPhase + loop.lfoIncrement, lfoCycle));
        // Whole samples toward zero: a depth below 0 reaches a little past the loop's own tap, not short of it.
        const double whole = std::trunc(back), fraction = back - whole;
        const auto behind = static_cast<std::size_t>(loop.delay) + static_cast<std::size_t>(whole);
        const double tap = (1 - fraction) * loop.line.at(behind) + fraction * loop.line.at(behind + 1);
        loop.state = (1 - side.pole) * loop.line.read(loop.delay) + side.pole * loop.state;
        loop.line.write(loop.feedback * loop.state + x);
        return tap;
    }

    /// A setting follows its glide only while it moves, and so keeps the last step, which may be a rounding off the
    /// target.
    void follow(Glide& glide, void (PlainReverb::*set)(double)) {
        if (glide.isMoving())
            (this->*set)(glide.next());
    }

    template <typename Set>
    void forEveryLoop(Set set) {
        for (Side* side : {&left, &right}) {
            for (auto& combs : side->combs)
                for (Loop& loop : combs)
                    set(*side, loop);
            for (Loop& loop : side->modulated)
                set(*side, loop);
        }
    }

    /// Each loop loses 60 dB in that time.
    void setDecay(double seconds) {
        forEveryLoop([&](Side&, Loop& loop) {
            loop.feedback = std::pow(10.0, -3 * loop.delay / (rate * std::max(seconds, 0.001)));
        });
    }

    /// The corner of the one-pole low-pass in every loop.
    void setDamping(double hz) {
        const double b = 2 - std::cos(2 * std::numbers::pi * hz / std::trunc(rate));
        left.pole = right.pole = b - std::sqrt(b * b - 1);
    }

    void setModRate(double hz) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            left.modulated[lane].lfoIncrement = asFloat((hz + modRateOffsetsHz[0][lane]) * lfoCycle / rate);
            right.modulated[lane].lfoIncrement = asFloat((hz + modRateOffsetsHz[1][lane]) * lfoCycle / rate);
        }
    }

    /// 0..1 of 15 ms.
    void setModDepth(double depth) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            left.modulated[lane].depth = depth * rate * 0.015 + modDepthOffsets[0][lane];
            right.modulated[lane].depth = depth * rate * 0.015 + modDepthOffsets[1][lane];
        }
    }

    double rate;
    const ReverbType& type;
    double preDelaySamples;
    Band preEq, postEq;
    // The processor's first settings.
    Glide decaySeconds{1.3f}, dampingHz{0.8f}, spread{0.7f}, modRateHz{0.2f}, modDepth{0.25f}, diffusion{1},
        earlyLateMix{0.5};
    Side left, right;
};

} // namespace vispel::test
