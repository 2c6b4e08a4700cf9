/*
 * Renders impulses, noise and a burst through the reverb and compares the output with a plain
 * model, with stored sample values, or with the same reverb fed in other block lengths or after
 * another history. `Reverb` applies a character and a decay target, then prepares itself. It keeps
 * its state from one `render` to the next, so a test can excite it, change something and listen to
 * what is left. `settledResponse` plays silence before its impulse.
 */
#include "engine/effects/ReverbProcessor.h"
#include "tests/engine/effects/PlainReverb.h"
#include "tests/engine/effects/StereoSignal.h"

#include <gtest/gtest.h>

namespace vispel {
namespace {

using test::StereoSignal;

constexpr float rate = 48000;
constexpr std::size_t second = 48000, preDelayFade = 4096;
// Indexes for `ReverbCharacter::load`. The tests rely on brightNight and concreteHouse sharing a
// reverb type and on dampingWalls having another.
constexpr int classicHall = 0, brightNight = 1, concreteHouse = 2, dampingWalls = 4;

class Reverb : public ReverbProcessor {
public:
    explicit Reverb(const ReverbCharacter& character, float seconds = 2, float rateHz = rate)
        : ReverbProcessor(0.01f, 1.3f, 0.8f, 0.7f, 0.2f) {
        applyCharacter(character);
        setDecayTarget(seconds);
        prepare(rateHz);
    }

    StereoSignal render(StereoSignal signal, const std::vector<std::size_t>& blockLengths = {512}) {
        const juce::ScopedNoDenormals noDenormals;
        signal.processInBlocks(blockLengths, [this](StereoBlock block) { process(block); });
        return signal;
    }

    /// What it makes of an impulse once every glide has ended.
    StereoSignal settledResponse(std::size_t length) {
        // The output of these 12288 silent samples is dropped. A long tail from earlier input
        // would run on into the response, so a reverb that holds one needs a reset first.
        render(StereoSignal{3 * preDelayFade});
        return render(StereoSignal::impulse(length));
    }
};

/// Without the tail, whose modulation never comes back to the same point.
ReverbCharacter earlyReflectionsOnly() {
    auto character = ReverbCharacter::load(classicHall);
    character.earlyLateMix = 0;
    return character;
}

/// The time to fall by 60 dB, from the stretch between -10 and -40 dB of the energy that is still to come.
double measureDecaySeconds(const StereoSignal& response, double rateHz) {
    const double total = response.energy();
    // Walks forward and takes each sample's energy off the total until no more than the given
    // share is left. A silent response gives 0 at once.
    const auto secondsUntil = [&](double share) {
        std::size_t i = 0;
        for (double rest = total; rest > share * total; ++i)
            rest -= double{response.left[i]} * response.left[i] + double{response.right[i]} * response.right[i];
        return static_cast<double>(i) / rateHz;
    };
    // The shares are of energy, so -10 dB is 0.1 and -40 dB is 0.0001. That fall of 30 dB is
    // doubled to 60: a tail that needs 0.75 s for it has a decay time of 1.5 s.
    return 2 * (secondsUntil(1e-4) - secondsUntil(1e-1));
}

/// Leaves the range below about 700 Hz, which the damping spares.
void removeTreble(StereoSignal& signal, double rateHz) {
    for (auto* channel : {&signal.left, &signal.right}) {
        juce::IIRFilter filter;
        filter.setCoefficients(juce::IIRCoefficients::makeLowPass(rateHz, 700));
        filter.processSamples(channel->data(), static_cast<int>(channel->size()));
    }
}

/// What the plain model makes of `input`, with the settings that `Reverb` gives the reverb.
StereoSignal modelled(const ReverbCharacter& character, const StereoSignal& input) {
    // The 2 s and the rate have to match the defaults of `Reverb`'s constructor, which the
    // comparison relies on.
    test::PlainReverb model{character, 2, rate};
    StereoSignal output{input.size()};
    for (std::size_t i = 0; i < input.size(); ++i) {
        const auto [left, right] = model.next(input.left[i], input.right[i]);
        output.left[i] = static_cast<float>(left);
        output.right[i] = static_cast<float>(right);
    }
    return output;
}

std::ptrdiff_t firstSound(const StereoSignal& signal) {
    // Any value but exact zero counts, however faint. A silent left side gives the signal's
    // length, which no test expects.
    return std::find_if(signal.left.begin(), signal.left.end(), [](float x) { return x != 0; }) - signal.left.begin();
}

TEST(ReverbProcessor, EachCharacterKeepsItsSound) {
    // What the plain model made, kept here so that a change to the model shows as well.
    constexpr std::size_t probes[] = {3000, 12000, 40000};
    // Indexed by character, probe and side. The first probe falls inside the burst of 4800
    // samples, the other two in the tail after it.
    constexpr float expected[ReverbCharacter::count][std::size(probes)][2] = {
        {{0.103026f, 0.403308f}, {-0.042622f, -0.165800f}, {0.001654f, 0.004764f}},
        {{0.002569f, 0.174276f}, {-0.066323f, 0.175020f}, {0.007324f, 0.034752f}},
        {{0.079796f, 0.228481f}, {-0.071431f, 0.182181f}, {0.015912f, 0.006748f}},
        {{0.091467f, 0.230978f}, {-0.046149f, 0.166221f}, {0.004707f, -0.020274f}},
        {{-0.052023f, 0.003853f}, {0.003771f, -0.083726f}, {0.005272f, 0.009897f}},
        {{0.215376f, -0.312118f}, {0.012626f, 0.073477f}, {0.006607f, -0.001162f}},
    };
    StereoSignal burst{second};
    for (std::size_t i = 0; i < second / 10; ++i) {
        // Runs between -1 and 1 and repeats every 101 samples on the left but every 83 on the
        // right, so the sides differ: sample 1 is 37 / 50 - 1 = -0.26 and 29 / 41 - 1 = -0.29.
        burst.left[i] = static_cast<float>(i * 37 % 101) / 50 - 1;
        burst.right[i] = static_cast<float>(i * 29 % 83) / 41 - 1;
    }

    for (int character = 0; character < ReverbCharacter::count; ++character) {
        const auto output = Reverb{ReverbCharacter::load(character)}.render(burst);
        const auto model = modelled(ReverbCharacter::load(character), burst);
        for (std::size_t probe = 0; probe < std::size(probes); ++probe) {
            SCOPED_TRACE(testing::Message() << "character " << character << ", sample " << probes[probe]);
            EXPECT_NEAR(output.left[probes[probe]], expected[character][probe][0], 1e-4);
            EXPECT_NEAR(output.right[probes[probe]], expected[character][probe][1], 1e-4);
            EXPECT_NEAR(model.left[probes[probe]], expected[character][probe][0], 1e-4);
            EXPECT_NEAR(model.right[probes[probe]], expected[character][probe][1], 1e-4);
        }
        // And everywhere between: what the single-precision network loses to rounding stays 60 dB below the sound.
        // It comes closest, to -76 dB, in the Container box's pre band, a high shelf at 84 Hz.
        EXPECT_LE(output.distanceTo(model), 1e-3 * std::sqrt(model.energy())) << "character " << character;
    }
}

TEST(ReverbProcessor, TheMeasuredDecayTimeFollowsItsParameter) {
    const struct {
        int character;
        float rateHz;
    } cases[] = {{classicHall, 48000}, {brightNight, 44100}, {dampingWalls, 96000}};
    for (const auto& row : cases) {
        Reverb reverb{ReverbCharacter::load(row.character), 2, row.rateHz};
        for (const float seconds : {0.6f, 1.5f, 5.0f}) {
            reverb.reset();
            reverb.setDecayTarget(seconds);
            // At 1.2 decay times the tail is 72 dB down, far below the -40 dB point, so the energy
            // cut off at the end hardly moves the result.
            auto response = reverb.settledResponse(static_cast<std::size_t>(1.2f * seconds * row.rateHz));
            removeTreble(response, row.rateHz);
            EXPECT_NEAR(measureDecaySeconds(response, row.rateHz), seconds, 0.08 * seconds) << row.character;
        }
    }
}

TEST(ReverbProcessor, SoundsTheSameInBlocksOfAnyLengthWithEverySettingAtEitherEnd) {
    std::array<float, 26> greatest;
    // A stored 1 is the top of a setting's range, while the empty buffer below leaves the settings
    // at the bottom.
    greatest.fill(1);
    for (const auto& character : {ReverbCharacter::read({}), ReverbCharacter::load(classicHall),
                                  ReverbCharacter::read(asBytes(greatest.data(), sizeof greatest))}) {
        const auto input = StereoSignal::noise(second);
        const auto expected = Reverb{character}.render(input, {1});
        EXPECT_GT(expected.energy(), 0);
        // The reference went in sample by sample. The 0 hands over an empty block, which must
        // change nothing; the other lengths move the signal on, so the loop still ends.
        EXPECT_LE(Reverb{character}.render(input, {2048, 0, 3, 127, 129}).distanceTo(expected),
                  1e-6 * std::sqrt(expected.energy()));
    }
}

// Short blocks are heard from a run that was sounded before its input came, so a change may come in the middle.
// The changes come after the first pre-delay's fade, for which a new one would wait until the next block.
TEST(ReverbProcessor, AChangeInTheMiddleOfARunSoundsAsInLongBlocks) {
    const struct {
        const char* name;
        void (*change)(Reverb&);
    } changes[] = {
        {"decay", [](Reverb& reverb) { reverb.setDecayTarget(0.7f); }},
        {"same type", [](Reverb& reverb) { reverb.applyCharacter(ReverbCharacter::load(concreteHouse)); }},
        {"another type", [](Reverb& reverb) { reverb.applyCharacter(ReverbCharacter::load(dampingWalls)); }},
        {"reset", [](Reverb& reverb) { reverb.reset(); }},
        {"pre-delay",
         [](Reverb& reverb) {
             auto character = ReverbCharacter::load(brightNight);
             character.preDelayMs += 5;
             reverb.applyCharacter(character);
         }},
    };
    const auto input = StereoSignal::noise(second / 4);
    for (const auto& row : changes)
        for (const std::size_t changeAt : {preDelayFade + 900, preDelayFade + 1024}) {
            const auto render = [&](const std::vector<std::size_t>& lengths) {
                Reverb reverb{ReverbCharacter::load(brightNight)};
                auto signal = input;
                const juce::ScopedNoDenormals noDenormals;
                for (std::size_t start = 0, turn = 0; start < signal.size(); ++turn) {
                    // Met exactly once, because blocks are cut at `changeAt` and none of the
                    // lengths used here is 0.
                    if (start == changeAt)
                        row.change(reverb);
                    const std::size_t end = start < changeAt ? changeAt : signal.size();
                    // With lengths 17 and 495 and a change at 4996, the block that starts at 4625
                    // is cut to 371 samples.
                    const std::size_t count = std::min(lengths[turn % lengths.size()], end - start);
                    reverb.process(signal.block().subBlock(start, count));
                    start += count;
                }
                return signal;
            };
            // Blocks of 512, except where the change or the end cuts one. The other patterns have
            // to match this exactly, without a tolerance for rounding.
            const auto expected = render({512});
            EXPECT_GT(expected.energy(), 0);
            // Longer blocks between short ones hear out the run that a short one sounded ahead.
            for (const auto& lengths : std::vector<std::vector<std::size_t>>{{1}, {1, 32}, {17, 495}, {31, 200, 5}})
                EXPECT_EQ(render(lengths).distanceTo(expected), 0)
                    << row.name << " at sample " << changeAt << ", blocks of " << lengths[0] << " and on";
        }
}

TEST(ReverbProcessor, AResetOrAnotherTypeSilencesTheTailButACharacterOfTheSameTypeDoesNot) {
    const struct {
        const char* name;
        void (*change)(Reverb&);
        bool silences;
    } cases[] = {
        {"reset", [](Reverb& reverb) { reverb.reset(); }, true},
        {"prepare", [](Reverb& reverb) { reverb.prepare(rate); }, true},
        {"another type", [](Reverb& reverb) { reverb.applyCharacter(ReverbCharacter::load(dampingWalls)); }, true},
        {"same type", [](Reverb& reverb) { reverb.applyCharacter(ReverbCharacter::load(concreteHouse)); }, false},
    };
    for (const auto& row : cases) {
        Reverb reverb{ReverbCharacter::load(brightNight)};
        reverb.render(StereoSignal::noise(second / 2));
        row.change(reverb);
        // The input is silent, so any energy is the old tail. With a decay time of 2 s it falls by
        // only about 15 dB in this half second, so a tail that was kept still shows.
        EXPECT_EQ(reverb.render(StereoSignal{second / 2}).energy() == 0, row.silences) << row.name;
    }
}

TEST(ReverbProcessor, ANewPreDelayWaitsForTheRunningFadeAndMayBeZero) {
    constexpr std::ptrdiff_t firstReflection = 206;
    auto character = earlyReflectionsOnly();
    character.preDelayMs = 10;
    Reverb reverb{character};

    character.preDelayMs = 0;
    reverb.applyCharacter(character);
    // The delay of 0 was asked for before the first one's fade had run, so this render still hears
    // 10 ms, which is 480 samples at 48 kHz. It lasts as long as the fade, so the next render
    // starts on the new delay.
    EXPECT_EQ(firstSound(reverb.render(StereoSignal::impulse(preDelayFade))), 480 + firstReflection);

    reverb.reset();
    EXPECT_EQ(firstSound(reverb.render(StereoSignal::impulse(preDelayFade))), firstReflection) << "While it fades";
    reverb.reset();
    EXPECT_EQ(firstSound(reverb.settledResponse(preDelayFade)), firstReflection);
}

TEST(ReverbProcessor, ItsEqualiserIsNeverLeftWithAnOldDesign) {
    // The runs below reach their impulse after different amounts of audio, and can be compared
    // only because the modulated tail is left out.
    const auto character = earlyReflectionsOnly();
    const auto expected = Reverb{character}.settledResponse(preDelayFade);

    Reverb resetWhileGliding{character};
    resetWhileGliding.render(StereoSignal{32});
    resetWhileGliding.reset();
    EXPECT_LT(resetWhileGliding.settledResponse(preDelayFade).distanceTo(expected), 1e-4);

    // Filter coefficients belong to one sample rate: those made for 96 kHz would put the shelf at
    // half its frequency when run at 48 kHz.
    Reverb fromAnotherRate{character, 2, 96000};
    fromAnotherRate.render(StereoSignal{1000});
    fromAnotherRate.prepare(rate);
    EXPECT_LT(fromAnotherRate.settledResponse(preDelayFade).distanceTo(expected), 1e-4);

    auto bypassed = character, flat = character;
    bypassed.preEq.bypass = true;
    // A shelf with 0 dB of gain changes nothing, so it has to sound like a bypassed band.
    flat.preEq.gainDb = 0;
    Reverb switched{bypassed};
    EXPECT_LT(switched.settledResponse(preDelayFade).distanceTo(Reverb{flat}.settledResponse(preDelayFade)), 1e-4);
    switched.applyCharacter(character);
    EXPECT_LT(switched.settledResponse(preDelayFade).distanceTo(expected), 1e-4);
}

} // namespace
} // namespace vispel
