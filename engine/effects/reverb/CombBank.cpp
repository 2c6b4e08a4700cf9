#include "engine/effects/reverb/CombBank.h"

namespace vispel {
namespace {

// How far a wandering tap swings at full depth. That bends the pitch of what it picks up by up to 18 cents either way
// at the stored characters' rates of about 0.22 Hz, and 80 cents at 1 Hz; their own depths bend it 1.5 to 5.4 cents.
constexpr float fullModDepthSeconds = 0.015f;

// More than any type adds to `combSeconds`.
constexpr float combOffsetRoomSeconds = 0.001f;

// Each modulated loop wanders at a pace of its own.
constexpr CombLanes leftRateOffsetsHz{-0.02f, -0.01f, 0, 0.01f}, rightRateOffsetsHz{0.01f, 0, -0.01f, -0.02f};
constexpr CombLanes leftDepthOffsets{-0.05f, -0.03f, 0, -0.02f}, rightDepthOffsets{-0.02f, 0, -0.03f, -0.05f};

Float4 load(const CombLanes& lanes) noexcept {
    return Float4::load(lanes.data());
}

} // namespace

void CombBank::prepare(float sampleRateHz) {
    rate = sampleRateHz;
    for (std::size_t k = 0; k < combs.size(); ++k)
        combs[k].prepare(rate, (combSeconds[k].back() + combOffsetRoomSeconds) * rate);
    modulatedComb.prepare(rate, modulatedCombSeconds.back() * rate, fullModDepthSeconds * rate);
    modulatedComb.setDelay(load(modulatedCombSeconds) * rate);
}

void CombBank::reset() noexcept {
    for (auto& comb : combs)
        comb.reset();
    modulatedComb.reset();
}

void CombBank::applyType(const ReverbType& type) noexcept {
    const Float4 offsetSeconds = load(side == Side::left ? type.leftCombOffsetSeconds : type.rightCombOffsetSeconds);
    for (std::size_t k = 0; k < combs.size(); ++k)
        combs[k].setDelay((load(combSeconds[k]) + offsetSeconds) * rate);
    combCount = type.combPairs;
    lateGain = type.lateGain;
}

void CombBank::setDecay(float seconds) noexcept {
    for (auto& comb : combs)
        comb.setDecay(seconds);
    modulatedComb.setDecay(seconds);
}

void CombBank::setDamping(float cutoffHz) noexcept {
    const Float4 coefficient = DampedComb::dampingCoefficient(cutoffHz, rate);
    for (auto& comb : combs)
        comb.setDamping(coefficient);
    modulatedComb.setDamping(coefficient);
}

void CombBank::setModRate(float rateHz) noexcept {
    modulatedComb.setModRate(rateHz + load(side == Side::left ? leftRateOffsetsHz : rightRateOffsetsHz), rate);
}

void CombBank::setModDepth(float depth) noexcept {
    modulatedComb.setDepth(depth * rate * fullModDepthSeconds +
                           load(side == Side::left ? leftDepthOffsets : rightDepthOffsets));
}

void CombBank::sound(std::span<float> output) noexcept {
    const auto sums = std::span{laneSums}.first(output.size());
    std::fill(sums.begin(), sums.end(), Float4::zero());
    for (auto& comb : std::span{combs}.first(combCount))
        comb.sound(sums);
    modulatedComb.sound(sums);

    // With alternating signs, the bass that all loops share cancels instead of piling up.
    const Float4 gains = lateGain * Float4{1, -1, 1, -1};
    for (std::size_t i = 0; i < output.size(); ++i)
        output[i] = Float4::horizontalSum(sums[i] * gains).first();
}

void CombBank::feed(std::span<const float> input) noexcept {
    for (auto& comb : std::span{combs}.first(combCount))
        comb.feed(input);
    modulatedComb.feed(input);
}

CombBank::Mark CombBank::mark() const noexcept {
    Mark mark{.combs = {}, .modulatedComb = modulatedComb.mark()};
    for (std::size_t k = 0; k < combCount; ++k)
        mark.combs[k] = combs[k].mark();
    return mark;
}

void CombBank::rewindTo(const Mark& earlier) noexcept {
    for (std::size_t k = 0; k < combCount; ++k)
        combs[k].rewindTo(earlier.combs[k]);
    modulatedComb.rewindTo(earlier.modulatedComb);
}

} // namespace vispel
