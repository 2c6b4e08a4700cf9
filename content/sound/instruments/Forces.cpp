/*
 * Makes the signals that set the resonators going: smooth pressure curves, blows and random trains
 * of impacts. The curves come from `curve`, and `friction` and `collisions` scale their random
 * impacts by such a curve. `friction` also draws on `wanderingGain` for its grain and on
 * `collisions` for grit. All chance comes from the caller's generator, so adding, dropping or
 * reordering a draw changes the sounds made after it.
 */
#include "content/sound/instruments/Forces.h"

#include "content/sound/instruments/Convolution.h"

#include <algorithm>

namespace vispel::content {
namespace {

/// Samples a function of time in seconds.
template <typename Function>
Signal curve(float seconds, Function valueAt) {
    Signal values(framesIn(seconds));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = valueAt(secondsAt(i));
    return values;
}

// Level at both ends, so joined pieces have no corners. The clamp lets callers pass ratios that
// run past 0 or 1.
float smoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

/// Bristles load up against each ridge and snap off it together. They pass more ridges as the hand presses on.
void chop(Signal& impacts, const Ridges& ridges, const Signal& pressure, float speed, Random& random) {
    const float ridgesPerFrame = ridges.perSecond.at(speed) / sampleRateHz;
    float phase = 0, pace = 1, height = 1;
    for (std::size_t i = 0; i < impacts.size(); ++i) {
        // Each ridge starts with a burst of three times `height` and decays to about 0.02 of it.
        // `depth` blends this with the untouched impacts.
        impacts[i] *= std::lerp(1.0f, 3 * height * std::exp(-5 * phase), ridges.depth);
        phase += ridgesPerFrame * pace * (0.5f + 0.5f * pressure[i]);
        if (phase >= 1) {
            // Keeps the remainder, so that ridges do not drift late by a fraction of a frame each.
            phase -= 1;
            pace = random.factor(0.12f);
            height = random.factor(0.2f);
        }
    }
}

} // namespace

Signal wanderingGain(std::size_t frames, float turnsPerSecond, float deviationDb, Random& random) {
    // The 2 ensures that even a very short signal has two turns to move between.
    Signal turns(static_cast<std::size_t>(secondsAt(frames) * turnsPerSecond) + 2);
    for (float& turn : turns)
        turn = gainOf(deviationDb * std::clamp(random.normal(), -1.7f, 1.7f));

    Signal gains(frames);
    for (std::size_t turn = 0, i = 0; turn < turns.size(); ++turn) {
        // Dividing the running product leaves no frame over: 10 frames and 3 turns end at 3, 6 and
        // 10. If turns outnumber frames, some stretches are empty and their division is never
        // reached.
        const std::size_t start = i, end = frames * (turn + 1) / turns.size();
        const float from = turns[turn], to = turns[(turn + 1) % turns.size()];
        for (; i < end; ++i)
            gains[i] = from + (to - from) * smoothStep(static_cast<float>(i - start) / static_cast<float>(end - start));
    }
    return gains;
}

Signal landingPressure(float spreadSeconds, float dragSeconds) {
    return curve(8 * spreadSeconds + dragSeconds, [=](float seconds) {
        const float x = seconds / spreadSeconds;
        // Peaks at exactly 1 when `seconds` equals `spreadSeconds`; the power narrows the peak. By
        // eight spreads it has all but vanished.
        const float arrival = std::pow(x * std::exp(1 - x), 1.8f);
        // The drag holds until 37.5% of its time and then fades: 70 ms begins to fall at about 26
        // ms. The test avoids a division by zero.
        const float drag = dragSeconds > 0 ? smoothStep(x) * smoothStep(1.6f * (1 - seconds / dragSeconds)) : 0;
        return std::max(arrival, 0.6f * drag);
    });
}

Signal liftingPressure(float seconds) {
    constexpr float takeOverSeconds = 0.008f;
    return curve(seconds, [=](float now) { return smoothStep(now / takeOverSeconds) * smoothStep(1 - now / seconds); });
}

Signal blow(float contactSeconds, float spreadSeconds, Random& random) {
    constexpr int lighterBlows = 4;
    const float riseSeconds = contactSeconds / 5;
    const Signal pulse = curve(3 * contactSeconds, [=](float seconds) {
        // Starting one frame in skips the zero at the very start, so even the shortest pulse
        // carries some force.
        const float x = (seconds + secondsAt(1)) / riseSeconds;
        return x * std::exp(-x);
    });

    // Lighter blows land at up to 1.6 spreads, so two spreads and a frame hold them all, even with
    // no spread.
    Signal arrivals(framesIn(2 * spreadSeconds) + 1);
    arrivals[framesIn(spreadSeconds)] = 1;
    for (int i = 0; i < lighterBlows; ++i) {
        const std::size_t frame = framesIn(spreadSeconds * random.uniform(0.4f, 1.6f));
        arrivals[frame] += random.uniform(0.05f, 0.2f);
    }
    return convolved(arrivals, pulse);
}

Signal friction(const Surface& surface, const Signal& pressure, float speed, Random& random) {
    // Below some 20 000 impacts a second a sweep crackles where a real one hisses.
    constexpr ByEffort impactsPerSecond{26000, 42000};
    constexpr float slipsPerSecond = 90;

    const float chance = impactsPerSecond.at(speed) / sampleRateHz;
    // The slow grain is laid down first; the loop below then thins it to random impacts of either
    // sign and silences the frames between.
    Signal impacts = wanderingGain(pressure.size(), slipsPerSecond, surface.grainDb, random);
    for (std::size_t i = 0; i < impacts.size(); ++i)
        impacts[i] *= random.uniform() < chance ? pressure[i] * random.normal() : 0;

    if (surface.ridges.depth > 0)
        chop(impacts, surface.ridges, pressure, speed, random);
    // Grit is added after `chop`, so the ridges do not modulate it. The square root evens out the
    // energy: if impacts come 100 times as often as grit, each grit collision is made 10 times as
    // strong.
    if (surface.grit.perSecond > 0) {
        const float perSecond = surface.grit.perSecond * (0.5f + speed);
        add(impacts, collisions(pressure, perSecond, random),
            gainOf(surface.grit.levelDb) * std::sqrt(impactsPerSecond.at(speed) / perSecond));
    }
    return impacts;
}

// Silent until `startSeconds`, since the clamped time holds the rise at 0. `lingering` falls by 60
// dB over `settleSeconds`, and the last factor drops from 1.5 towards 0.5, which makes the early
// fall steeper. The buzz stays between 0.4 and 1.6, so it never flips the sign. `riseMs` and
// `settleSeconds` must be above 0.
Signal agitation(const Rattle& rattle, float startSeconds, float settleSeconds) {
    return curve(startSeconds + 1.2f * settleSeconds, [&](float now) {
        const float seconds = std::max(0.0f, now - startSeconds);
        const float lingering = gainOf(-60 * seconds / settleSeconds);
        const float buzz = 1 + 0.6f * std::sin(2 * pi * rattle.buzzHz * seconds) * lingering;
        return smoothStep(1000 * seconds / rattle.riseMs) * buzz * lingering * (0.5f + lingering * lingering);
    });
}

// `perSecond` must be above 0, as it sets the step that ends the loop.
Signal collisions(const Signal& agitation, float perSecond, Random& random) {
    Signal train(agitation.size());
    for (float now = random.uniform() / perSecond; framesIn(now) < train.size();) {
        const float strength = random.factor(0.4f);
        // Adds rather than assigns, because at high rates two collisions can share a frame.
        train[framesIn(now)] += strength * random.sign() * agitation[framesIn(now)];
        // A part needs some time to fly back, which keeps collisions more even than chance would.
        now += (0.3f + 0.7f * random.exponential()) / perSecond;
    }
    return train;
}

} // namespace vispel::content
