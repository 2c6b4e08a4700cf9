#pragma once

#include "engine/sampler/SampleData.h"

namespace vispel {

/// One brush recording, played round and round. It keeps its place while another one is heard.
class LoopSample {
public:
    /// The loop is played from `bytes`, which must outlive it. One that is damaged is silent.
    /// Loops are mono: the values of more channels are played one after another.
    void parseWav(Bytes bytes) noexcept;

    [[nodiscard]] float next(float sampleRateHz, float pitch) noexcept;

private:
    SampleData recording;
    double position = 0; ///< In frames.
};

/// The continuous sound of the brush: loops recorded from slow to fast, crossfaded by the modulation.
/// `gate` and `render` belong to the audio thread; the rest may only be called while no block is running.
class LoopPlayer {
public:
    LoopPlayer() noexcept { prepare(recordingRateHz); }

    void prepare(float sampleRateHz) noexcept;
    /// The loops stay the caller's. With fewer than two, the brush is silent.
    void setLoops(std::span<LoopSample> slowToFast) noexcept;
    [[nodiscard]] std::span<LoopSample> getLoops() const noexcept { return loops; }

    /// The next sample. `modulation`, 0..1, picks the pair of loops; raised to `curve`, it also sets the level.
    [[nodiscard]] float render(float modulation, float gain, float curve, float pitch) noexcept;

    /// True while the brush is on the drum. Opening and closing it fade the sound in and out.
    bool gate = false;

private:
    /// `std::pow` for a base that moves a little from one call to the next, as an envelope does.
    class TrackingPower {
    public:
        [[nodiscard]] float operator()(float base, float exponent) noexcept;

    private:
        float knownBase = 1, knownExponent = 1, knownPower = 1;
    };

    [[nodiscard]] bool advanceFade() noexcept;

    float sampleRate = 0;
    float fadeInStep = 0, fadeOutStep = 0;
    float fade = 0;
    std::span<LoopSample> loops;
    float maxPosition = 0;
    TrackingPower power;
};

} // namespace vispel
