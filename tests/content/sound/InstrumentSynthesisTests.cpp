/*
 * Checks instrument synthesis against results reached another way: convolution against the plain
 * double sum, a hit from a used model against one from a fresh model, and a lone partial against
 * the zero crossings its pitch predicts. Random input is seeded with fixed texts.
 */
#include "content/sound/instruments/Convolution.h"
#include "content/sound/instruments/InstrumentModel.h"
#include "content/sound/instruments/Resonator.h"

#include <gmock/gmock.h>

namespace vispel::content {
namespace {

Signal noise(std::size_t frames, Random& random) {
    Signal signal(frames);
    for (float& sample : signal)
        sample = random.normal();
    return signal;
}

TEST(Convolution, AgreesWithTheDirectSum) {
    const struct {
        const char* name;
        std::size_t firstSize, secondSize;
    } cases[] = {{"single frames", 1, 1},
                 {"equal lengths", 64, 64},
                 {"many pieces, the last without a partner", 1000, 30},
                 {"the kernel first", 33, 700}};
    for (const auto& row : cases) {
        Random random(row.name);
        const Signal first = noise(row.firstSize, random), second = noise(row.secondSize, random);
        // Two signals overlap in one frame less than their summed sizes: 1000 and 30 give 1029,
        // the last index being 999 + 29.
        Signal expected(first.size() + second.size() - 1);
        for (std::size_t i = 0; i < first.size(); ++i)
            for (std::size_t j = 0; j < second.size(); ++j)
                expected[i + j] += first[i] * second[j];
        EXPECT_THAT(convolved(first, second), testing::Pointwise(testing::FloatNear(1e-4f), expected)) << row.name;
    }
}

TEST(InstrumentModel, AHitDependsOnItsSeedAndOnNothingThatWasPlayedBefore) {
    const Recipe& recipe = allRecipes()[1];
    const auto hit = [&recipe](const InstrumentModel& model, const char* seed) {
        Random random(seed);
        return model.hit(recipe.highOpen, 0.5f, random);
    };
    const InstrumentModel used(recipe);
    const Signal other = hit(used, "other");
    // One model has already played a hit and the other is new, so anything carried over between
    // hits would show here.
    EXPECT_EQ(hit(used, "seed"), hit(InstrumentModel(recipe), "seed"));
    EXPECT_NE(hit(used, "seed"), other);
}

TEST(Resonator, APartialSetsOffFromRestOrFromItsCrestAndKeepsItsPitchEitherWay) {
    constexpr float hz = 100, seconds = 0.5f;
    for (const float crestBelowHz : {0.0f, 2 * hz}) {
        Random random("one partial");
        const Body body{.partials = {{{hz, 0, 0, 1}}}, .crestBelowHz = crestBelowHz};
        const Signal sound = Resonator(body, random).respondTo({}).partials;
        int crossings = 0;
        for (std::size_t i = 1; i < framesIn(seconds); ++i)
            crossings += (sound[i - 1] < 0) != (sound[i] < 0);
        // 100 Hz for half a second is 50 periods with two sign changes each, so about 100.
        EXPECT_NEAR(crossings, 2 * hz * seconds, 3) << crestBelowHz;
        // Near 1 when the partial starts at its crest, as with the limit of 200 Hz above its 100
        // Hz, and near 0 when it starts from rest.
        const float startShare = std::abs(sound[1]) / peakOf(sound);
        if (crestBelowHz > 0)
            EXPECT_GT(startShare, 0.9f);
        else
            EXPECT_LT(startShare, 0.1f);
    }
}

} // namespace
} // namespace vispel::content
