#include "content/sound/rooms/RoomSynthesis.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace vispel::content {
namespace {

using Signal = std::vector<float>;
using std::numbers::pi;

constexpr double rate = roomSampleRateHz;
constexpr double speedOfSound = 343; // m/s

constexpr DecayCurve decayCurveHz{125, 250, 700, 2000, 5600, 16000};

// Shares of the room's size. Off every axis of symmetry, or echoes would arrive in pairs.
constexpr Metres playerPlace{0.29, 0.44, 0.33}, microphonePlace{0.67, 0.53, 0.57};

// Two cardioids that face the player, a head's width apart and turned outwards.
constexpr double microphoneSpacing = 0.17, microphoneAngle = 55 * pi / 180;
constexpr double cardioidDiffusePower = 1.0 / 3;

double secondsAt(std::size_t frame) {
    return static_cast<double>(frame) / rate;
}

double decayedLevel(double seconds, double decaySeconds) {
    return std::pow(10.0, -3 * seconds / decaySeconds);
}

double between(juce::Random& random, double lowest, double highest) {
    return std::lerp(lowest, highest, random.nextDouble());
}

double gaussian(juce::Random& random) {
    const double radius = std::sqrt(-2 * std::log(1 - random.nextDouble()));
    return radius * std::cos(between(random, 0, 2 * pi));
}

/// Rises from 0 at `start` to 1 at `end`; its mirror image makes up the rest of the power.
double equalPowerRise(double position, double start, double end) {
    return std::sin(pi / 2 * std::clamp((position - start) / (end - start), 0.0, 1.0));
}

/// Multiplies both channels by a gain that depends on the time in seconds.
template <typename Envelope>
void shape(RoomResponse& response, Envelope gainAt) {
    for (Signal& channel : response)
        for (std::size_t i = 0; i < channel.size(); ++i)
            channel[i] *= static_cast<float>(gainAt(secondsAt(i)));
}

void add(RoomResponse& sum, const RoomResponse& part, double gain = 1) {
    for (std::size_t side = 0; side < sum.size(); ++side)
        juce::FloatVectorOperations::addWithMultiply(sum[side].data(), part[side].data(), static_cast<float>(gain),
                                                     sum[side].size());
}

double energyFrom(const RoomResponse& response, std::ptrdiff_t firstFrame = 0) {
    double energy = 0;
    for (const Signal& channel : response)
        energy = std::inner_product(channel.begin() + firstFrame, channel.end(), channel.begin() + firstFrame, energy);
    return energy;
}

RoomResponse silence(const RoomRecipe& recipe) {
    return {Signal(recipe.frameCount), Signal(recipe.frameCount)};
}

/// Filters without shifting the phase, by a gain that depends on the frequency in Hz.
template <typename Curve>
Signal filtered(Signal signal, Curve gainAt) {
    static const juce::dsp::FFT fft{16}; // Over twice the longest room, so that nothing wraps round into it.
    const auto size = static_cast<std::size_t>(fft.getSize());
    const std::size_t length = signal.size();
    signal.resize(2 * size);
    fft.performRealOnlyForwardTransform(signal.data(), true);
    for (std::size_t bin = 0; bin <= size / 2; ++bin) {
        const auto gain = static_cast<float>(gainAt(static_cast<double>(bin) * rate / static_cast<double>(size)));
        signal[2 * bin] *= gain;
        signal[2 * bin + 1] *= gain;
    }
    fft.performRealOnlyInverseTransform(signal.data());
    signal.resize(length);
    return signal;
}

/// Adds one echo. No wall is a mirror: part of what it returns trails behind, the more so the more walls it has met.
void addEcho(RoomResponse& response, const Metres& path, double directDistance, int bounces, juce::Random& random) {
    constexpr double mirroredPerBounce = 0.7, scatterSeconds = 0.0007, roughnessSeconds = 0.0002;
    constexpr std::size_t scatterLength = 160;

    const double distance = std::hypot(path[0], path[1], path[2]);
    const double mirrored = std::pow(mirroredPerBounce, bounces);
    const double scatterLevel = std::sqrt((1 - mirrored) * 2 / (scatterSeconds * rate));
    std::array<double, scatterLength> echo;
    for (std::size_t i = 0; i < echo.size(); ++i)
        echo[i] = gaussian(random) * scatterLevel * std::exp(-secondsAt(i) / scatterSeconds);

    // Were all echoes of one sign, their bass would pile up into a thump.
    echo[0] = std::sqrt(mirrored) * (random.nextBool() ? 1 : -1);

    const double seconds = (distance - directDistance) / speedOfSound + between(random, 0, roughnessSeconds * bounces);
    for (std::size_t side = 0; side < response.size(); ++side) {
        const double outwards = (side == 0 ? -path[1] : path[1]) / distance, ahead = -path[0] / distance;
        const double pickup = (1 + ahead * std::cos(microphoneAngle) + outwards * std::sin(microphoneAngle)) / 2;
        const double arrival = seconds + (1 - outwards) * microphoneSpacing / 2 / speedOfSound;
        const auto start = static_cast<std::size_t>(std::lround(arrival * rate));
        for (std::size_t i = 0; i < echo.size() && start + i < response[side].size(); ++i)
            response[side][start + i] += static_cast<float>(echo[i] * pickup / distance);
    }
}

/// From the microphones to the player's mirror image that lies `rooms` rooms away along each axis.
Metres pathToImage(const Metres& size, const std::array<int, 3>& rooms) {
    Metres path;
    for (std::size_t axis = 0; axis < path.size(); ++axis) {
        const double place = rooms[axis] % 2 == 0 ? playerPlace[axis] : 1 - playerPlace[axis];
        path[axis] = (rooms[axis] + place - microphonePlace[axis]) * size[axis];
    }
    return path;
}

/// The echoes of a room whose walls lose nothing, by the method of mirror images.
RoomResponse earlyEchoes(const RoomRecipe& recipe, juce::Random& random) {
    const auto lengthOf = [](const Metres& path) { return std::hypot(path[0], path[1], path[2]); };
    const double directDistance = lengthOf(pathToImage(recipe.size, {}));
    const double furthest = directDistance + recipe.mixingSeconds * speedOfSound;
    const int reach = static_cast<int>(furthest / *std::min_element(recipe.size.begin(), recipe.size.end())) + 1;

    RoomResponse response = silence(recipe);
    for (int x = -reach; x <= reach; ++x)
        for (int y = -reach; y <= reach; ++y)
            for (int z = -reach; z <= reach; ++z) {
                const Metres path = pathToImage(recipe.size, {x, y, z});
                const int bounces = std::abs(x) + std::abs(y) + std::abs(z);
                if (bounces > 0 && lengthOf(path) < furthest)
                    addEcho(response, path, directDistance, bounces, random);
            }
    return response;
}

/// Noise of the power that those echoes tend to. Waves longer than the microphones' spacing reach both alike.
RoomResponse diffuseSound(const RoomRecipe& recipe, juce::Random& random) {
    const double volume = recipe.size[0] * recipe.size[1] * recipe.size[2];
    const double level = std::sqrt(4 * pi * speedOfSound / volume / rate * cardioidDiffusePower);
    const auto noise = [&](double sign) {
        Signal signal(recipe.frameCount);
        std::generate(signal.begin(), signal.end(), [&] { return static_cast<float>(level * gaussian(random)); });
        return filtered(signal, [sign](double hz) {
            const double coherence = std::lerp(0.12, 0.85, 1 / (1 + std::pow(hz / 600, 2)));
            return std::sqrt((1 + sign * coherence) / 2);
        });
    };

    const Signal shared = noise(1), opposed = noise(-1);
    RoomResponse response{shared, shared};
    std::transform(shared.begin(), shared.end(), opposed.begin(), response[0].begin(), std::plus{});
    std::transform(shared.begin(), shared.end(), opposed.begin(), response[1].begin(), std::minus{});
    return response;
}

/// The room as it would sound for ever: distinct echoes that give way to noise.
RoomResponse losslessRoom(const RoomRecipe& recipe, juce::Random& random) {
    const double mixed = recipe.mixingSeconds, mixingStarts = mixed / 4;
    RoomResponse response = earlyEchoes(recipe, random);
    shape(response, [=](double seconds) { return equalPowerRise(seconds, mixed, mixingStarts); });
    RoomResponse tail = diffuseSound(recipe, random);
    shape(tail, [=](double seconds) { return equalPowerRise(seconds, mixingStarts, mixed); });
    add(response, tail);
    return response;
}

double decaySecondsAt(const DecayCurve& curve, double hz) {
    const auto above = std::upper_bound(decayCurveHz.begin() + 1, decayCurveHz.end() - 1, hz);
    const auto index = static_cast<std::size_t>(above - decayCurveHz.begin());
    const double position = std::log(hz / above[-1]) / std::log(*above / above[-1]);
    return std::lerp(curve[index - 1], curve[index], std::clamp(position, 0.0, 1.0));
}

/// Lets each octave die away at its own pace. The bands overlap so that they add up to the whole.
RoomResponse decayed(const RoomResponse& lossless, const RoomRecipe& recipe) {
    constexpr double lowestBandHz = 62.5;
    constexpr int highestBand = 8;

    RoomResponse response = silence(recipe);
    for (int band = 0; band <= highestBand; ++band) {
        const auto share = [band](double hz) {
            const double octave = std::min<double>(std::log2(std::max(hz / lowestBandHz, 1.0)), highestBand);
            return std::pow(equalPowerRise(std::abs(octave - band), 1, 0), 2);
        };
        RoomResponse part{filtered(lossless[0], share), filtered(lossless[1], share)};
        const double decaySeconds = decaySecondsAt(recipe.decaySeconds, std::ldexp(lowestBandHz, band));
        shape(part, [=](double seconds) { return decayedLevel(seconds, decaySeconds); });
        add(response, part);
    }
    return response;
}

/// Takes off the treble that the surfaces keep, and the rumble below any instrument.
void colour(RoomResponse& response, const RoomRecipe& recipe) {
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    constexpr float rumbleHz = 45;
    for (const auto& coefficients : {Coefficients::makeFirstOrderLowPass(rate, static_cast<float>(recipe.brightnessHz)),
                                     Coefficients::makeHighPass(rate, rumbleHz)})
        for (Signal& channel : response) {
            juce::dsp::IIR::Filter<float> filter{coefficients};
            for (float& sample : channel)
                sample = filter.processSample(sample);
        }
}

void addRinging(RoomResponse& response, const RoomRecipe& recipe, juce::Random& random) {
    constexpr double buildUpSeconds = 0.006, unrelatedAboveHz = 1000;
    const Ringing& ringing = recipe.ringing;
    if (ringing.count == 0)
        return;

    RoomResponse modes = silence(recipe);
    for (int mode = 0; mode < ringing.count; ++mode) {
        // Spread over the range, but unevenly: they must not sound like a chord.
        const double position = (mode + between(random, 0.1, 0.9)) / ringing.count;
        const double hz = ringing.lowestHz * std::pow(ringing.highestHz / ringing.lowestHz, position);
        const double decaySeconds = ringing.decaySeconds * between(random, 0.8, 1.2);
        const double sharedPhase = between(random, 0, 2 * pi);
        for (Signal& channel : modes) {
            const double phase = sharedPhase + between(random, -pi, pi) * std::min(hz / unrelatedAboveHz, 1.0);
            // A narrow peak of a given energy stands out more, the lower it lies.
            const double level = between(random, 0.6, 1) * std::pow(hz, 0.25);
            for (std::size_t i = 0; i < channel.size(); ++i) {
                const double seconds = secondsAt(i);
                channel[i] += static_cast<float>(level * decayedLevel(seconds, decaySeconds) *
                                                 std::sin(2 * pi * hz * seconds + phase));
            }
        }
    }
    shape(modes, [](double seconds) { return equalPowerRise(seconds, 0, buildUpSeconds); });
    add(response, modes,
        juce::Decibels::decibelsToGain(ringing.levelDb) * std::sqrt(energyFrom(response) / energyFrom(modes)));
}

/// The energy of both sides in the 10 ms around each frame, which is how loud the response sounds there.
class ShortTermEnergy {
public:
    explicit ShortTermEnergy(const RoomResponse& response) {
        for (std::size_t i = 0; i < response[0].size(); ++i)
            energyBefore.push_back(energyBefore.back() + double{response[0][i]} * response[0][i] +
                                   double{response[1][i]} * response[1][i]);
    }

    [[nodiscard]] double around(std::size_t centre) const {
        const std::size_t frames = energyBefore.size() - 1;
        return energyBefore[std::min(centre + window / 2, frames)] -
               energyBefore[centre - std::min(centre, window / 2)];
    }

    [[nodiscard]] double loudest() const {
        double most = 0;
        for (std::size_t centre = 0; centre < energyBefore.size(); centre += window / 10)
            most = std::max(most, around(centre));
        return most;
    }

private:
    static constexpr auto window = static_cast<std::size_t>(rate / 100);
    std::vector<double> energyBefore{0};
};

/// The length of a room is fixed, and a slow decay does not fit into a short one: cut off at its end, it would be
/// heard as a gate. So the tail is bent down, ever more steeply after the echoes have merged, until it lies well below
/// the loudest moment shortly before the end. Returns whether the room needed it.
bool fitIntoLength(RoomResponse& response, const RoomRecipe& recipe) {
    constexpr double quietDb = -50, quietBeforeEndSeconds = 0.02;
    const std::size_t quietFrame = response[0].size() - static_cast<std::size_t>(quietBeforeEndSeconds * rate);
    const ShortTermEnergy energy(response);
    const double bendDb = 10 * std::log10(energy.around(quietFrame) / energy.loudest()) - quietDb;
    if (bendDb <= 0)
        return false;
    // Grown with the cube of the time, the bend leaves the start of the tail, by which its decay time is heard, nearly
    // as it was.
    const double bendFrom = recipe.mixingSeconds, quietFrom = secondsAt(quietFrame);
    shape(response, [=](double seconds) {
        const double share = std::max(0.0, seconds - bendFrom) / (quietFrom - bendFrom);
        return juce::Decibels::decibelsToGain(-bendDb * std::pow(share, 3), -400.0);
    });
    return true;
}

void fadeOut(RoomResponse& response) {
    constexpr double fadedShare = 0.25;
    const double end = secondsAt(response[0].size() - 1);
    shape(response, [end](double seconds) { return equalPowerRise(seconds, end, end * (1 - fadedShare)); });
}

/// Moves the microphones closer or further off, as it were: lifts or lowers the start until the clarity is right.
void setClarity(RoomResponse& response, double clarityDb) {
    constexpr double earlySeconds = 0.05;
    const auto tilted = [&response](double startDb) {
        RoomResponse trial = response;
        shape(trial, [startDb](double seconds) {
            return juce::Decibels::decibelsToGain(startDb * std::max(0.0, 1 - seconds / earlySeconds));
        });
        return trial;
    };

    double lowestDb = -24, highestDb = 24;
    while (highestDb - lowestDb > 0.01) {
        const double startDb = std::midpoint(lowestDb, highestDb);
        const RoomResponse trial = tilted(startDb);
        const double late = energyFrom(trial, std::lround(earlySeconds * rate));
        (10 * std::log10(energyFrom(trial) / late - 1) < clarityDb ? lowestDb : highestDb) = startDb;
    }
    response = tilted(lowestDb);
}

/// Gives both sides the same energy, so that the room does not pull the image over, and fills the 16 bits.
void normalise(RoomResponse& response) {
    constexpr double peakLevel = 0.9;
    float peak = 0;
    for (Signal& channel : response) {
        const double energy = std::inner_product(channel.begin(), channel.end(), channel.begin(), 0.0);
        for (float& sample : channel) {
            sample /= static_cast<float>(std::sqrt(energy));
            peak = std::max(peak, std::abs(sample));
        }
    }
    shape(response, [peak](double) { return peakLevel / peak; });
}

} // namespace

RoomResponse synthesiseRoom(const RoomRecipe& recipe) {
    juce::Random random{juce::String{recipe.fileName}.hashCode64()};
    RoomResponse response = decayed(losslessRoom(recipe, random), recipe);
    colour(response, recipe);
    addRinging(response, recipe, random);
    fadeOut(response);
    setClarity(response, recipe.clarityDb);
    if (fitIntoLength(response, recipe))
        setClarity(response, recipe.clarityDb); // The bend took some of the late sound away.
    normalise(response);
    return response;
}

} // namespace vispel::content
