#include "content/sound/instruments/InstrumentModel.h"

#include "content/sound/instruments/Convolution.h"
#include "content/sound/instruments/Forces.h"

namespace vispel::content {
namespace {

constexpr float secondsPerMs = 0.001f;

/// Where sweeps run, between the centre and the edge.
constexpr float sweepPosition = 0.55f;

/// No player hits the same spot twice.
float aimAt(float position, Random& random) {
    return position + 0.035f * random.normal();
}

/// Plays a sound `percent` sharp at first and lets it settle, as a stretched skin does.
Signal glided(const Signal& sound, float percent) {
    constexpr float settleSeconds = 0.035f;
    const double relaxation = std::exp(-1 / (settleSeconds * sampleRateHz));
    Signal result;
    result.reserve(sound.size());
    double sharpness = percent / 100;
    for (double position = 0; position + 1 < static_cast<double>(sound.size()); position += 1 + sharpness) {
        const auto frame = static_cast<std::size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(frame));
        result.push_back(sound[frame] + fraction * (sound[frame + 1] - sound[frame]));
        sharpness *= relaxation;
    }
    return result;
}

/// Faster bristles strike more sharply.
Band brightened(const Band& band, float speed) {
    constexpr ByEffort lowFactor{0.88f, 1.2f}, kneeFactor{0.55f, 1.6f}, highFactor{0.85f, 1.1f};
    return {band.lowHz * lowFactor.at(speed), band.kneeHz * kneeFactor.at(speed), band.highHz * highFactor.at(speed)};
}

} // namespace

InstrumentModel::InstrumentModel(const Recipe& recipeToPlay)
    : recipe(recipeToPlay), workshop(recipe.archiveName), body(recipe.body, workshop) {
    for (int i = 0; recipe.rattle && i < recipe.rattle->partCount; ++i) {
        const Resonator part(recipe.rattle->part, workshop, workshop.factor(recipe.rattle->mistuning));
        looseParts.push_back(part.blend(part.respondTo({.position = 0.5f})));
    }
}

Signal InstrumentModel::hit(const Stroke& stroke, float effort, Random& random) const {
    const Response response = body.respondTo({aimAt(stroke.position, random), stroke.muteSeconds});
    const float spreadSeconds = stroke.beater.spreadMs.at(effort) * secondsPerMs;
    const Signal pressure = landingPressure(spreadSeconds, stroke.dragMs * secondsPerMs * random.factor(0.06f));
    const float scratchDb = stroke.beater.scratchDb.at(effort) + stroke.scratchDb + 0.6f * random.normal();
    // Accents at the edge are whipped, while strokes at the centre are laid on.
    const float speed = 0.1f + 0.6f * effort + 0.4f * stroke.position;

    Signal sound;
    addAtLevel(sound, thump(response, stroke.beater, effort, random), 0);
    addAtLevel(sound, scratch(response, pressure, speed, random), scratchDb);
    if (const auto& loose = recipe.rattle) {
        // Loose parts go on for longer after a hard hit, and a muted body soon stops feeding them.
        const float freeSeconds = loose->settleSeconds * (0.8f + 0.3f * effort);
        const float settleSeconds = 1 / (1 / freeSeconds + 0.28f / stroke.muteSeconds);
        const Signal motion = agitation(*loose, 0.7f * spreadSeconds, settleSeconds);
        Signal parts = rattle(response, motion, effort, random);
        if (stroke.rattleHighHz < Band{}.highHz)
            parts = filtered(std::move(parts), {.highHz = stroke.rattleHighHz});
        addAtLevel(sound, parts, loose->hitDb.at(effort) + stroke.rattleDb);
    }
    return sound;
}

Signal InstrumentModel::brushOn(float effort, Random& random) const {
    const Stroke setDown{.beater = {.contactMs = {3, 1.8f}, .spreadMs = {14, 8}, .scratchDb = {11, 5}},
                         .position = sweepPosition,
                         .muteSeconds = recipe.surface.muteSeconds / 2,
                         .dragMs = 70};
    return hit(setDown, effort, random);
}

Signal InstrumentModel::brushOff(float effort, Random& random) const {
    constexpr ByEffort liftSeconds{0.11f, 0.07f};
    constexpr float releaseDb = -9;
    constexpr Beater release{.contactMs = {2, 1.2f}, .spreadMs = {30, 22}};

    const Response response = body.respondTo({aimAt(sweepPosition, random), 2 * recipe.surface.muteSeconds});
    const Signal pressure = liftingPressure(liftSeconds.at(effort) * random.factor(0.08f));
    Signal sound;
    addAtLevel(sound, scratch(response, pressure, effort, random), 0);
    addAtLevel(sound, thump(response, release, effort, random), releaseDb);
    if (const auto& loose = recipe.rattle) {
        const Signal motion = agitation(*loose, 0, 0.6f * loose->settleSeconds);
        addAtLevel(sound, rattle(response, motion, effort, random), loose->sweepDb.at(effort));
    }
    return sound;
}

Signal InstrumentModel::sweep(float speed, std::size_t frames, Random& random) const {
    constexpr ByEffort swellsPerSecond{3.5f, 6.5f}, swellDb{2.1f, 2.5f};
    constexpr float tuftSwellDb = 1.7f;
    const Signal hand = wanderingGain(frames, swellsPerSecond.at(speed), swellDb.at(speed), random);

    // The brush fans out, and as the hand circles, its slower inner and faster outer bristles take turns to lead.
    Signal sound;
    for (const float offset : {-1.0f, 0.0f, 1.0f}) {
        const Response response = body.respondTo({.position = sweepPosition + 0.02f * offset,
                                                  .muteSeconds = recipe.surface.muteSeconds,
                                                  .sustained = recipe.surface.skin});
        const float turnsPerSecond = (2.2f + 0.5f * offset) * swellsPerSecond.at(speed);
        const Signal pressure = product(hand, wanderingGain(frames, turnsPerSecond, tuftSwellDb, random));
        addAtLevel(sound, brushing(response, pressure, speed + 0.25f * offset, random), 0);
    }
    if (const auto& loose = recipe.rattle) {
        scale(sound, 1 / magnitudeOf(sound));
        const Response response = body.respondTo({sweepPosition, recipe.surface.muteSeconds});
        // Loose parts lie almost still until the hand leans in.
        addAtLevel(sound, rattle(response, product(hand, hand), 0.7f * speed, random), loose->sweepDb.at(speed));
    }
    return sound;
}

Signal InstrumentModel::thump(const Response& response, const Beater& beater, float effort, Random& random) const {
    const float contactSeconds = beater.contactMs.at(effort) * secondsPerMs * random.factor(0.07f);
    const float spreadSeconds = beater.spreadMs.at(effort) * secondsPerMs;
    Signal force = blow(contactSeconds, spreadSeconds, random);
    // The wires of a brush arrive around the full weight, so that even a hard tap swells for a while before it peaks.
    // Each clump is lighter than the hand, and leaves the skin sooner.
    for (int clump = 1; clump < beater.clumps; ++clump)
        add(force, blow(contactSeconds / 2, spreadSeconds * random.uniform(0.4f, 1.2f), random),
            random.uniform(0.25f, 0.55f));
    return convolved(force, glided(body.blend(response), recipe.body.glidePercent * effort * effort));
}

Signal InstrumentModel::bristleImpact(const Response& response, const Band& band) const {
    const Surface& surface = recipe.surface;
    Signal impactSound;
    addAtLevel(impactSound, clickOf(band), 0);
    addAtLevel(impactSound, filtered(response.overtones, band), surface.overtonesDb);
    if (surface.hollow)
        impactSound = echoed(std::move(impactSound), *surface.hollow);
    return impactSound;
}

Signal InstrumentModel::brushing(const Response& response, const Signal& pressure, float speed, Random& random) const {
    const Surface& surface = recipe.surface;
    if (!surface.skin)
        return scratch(response, pressure, speed, random);
    // Steady bristles drive every partial of a skin, its fundamental too. Below this even a deep drum's sweep carries
    // next to nothing.
    constexpr float lowestLineHz = 160;
    const Band band = brightened(surface.band, speed);
    Signal impactSound = bristleImpact(response, band);
    addAtLevel(impactSound, filtered(response.partials, {.lowHz = lowestLineHz}),
               surface.partialsDb - 5 * (speed - 0.5f));
    return convolved(friction(surface, pressure, speed, random), impactSound);
}

Signal InstrumentModel::scratch(const Response& response, const Signal& pressure, float speed, Random& random) const {
    const Surface& surface = recipe.surface;
    const Band band = brightened(surface.band, speed);
    Signal impactSound = bristleImpact(response, band);
    // Bristles are too light to move the lowest modes much.
    addAtLevel(impactSound, filtered(response.partials, {.lowHz = 0.4f * band.lowHz}),
               surface.partialsDb - 5 * (speed - 0.5f));
    return convolved(friction(surface, pressure, speed, random), impactSound);
}

Signal InstrumentModel::rattle(const Response& response, const Signal& agitation, float effort, Random& random) const {
    // Gentle collisions are fewer and duller.
    constexpr ByEffort pace{0.55f, 1.15f}, kneeHz{5000, 20000};
    const Rattle& loose = *recipe.rattle;
    Signal parts, allCollisions;
    for (const Signal& part : looseParts) {
        const Signal train = collisions(agitation, pace.at(effort) * loose.collisionsPerSecond, random);
        add(parts, convolved(train, part));
        add(allCollisions, train);
    }
    Signal sound;
    addAtLevel(sound, parts, 0);
    addAtLevel(sound, convolved(allCollisions, filtered(response.overtones, loose.part.overtones.band)),
               loose.throughBodyDb);
    return filtered(std::move(sound), {.kneeHz = kneeHz.at(effort)});
}

} // namespace vispel::content
