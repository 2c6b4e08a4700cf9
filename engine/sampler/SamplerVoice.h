#pragma once

#include "engine/dsp/SmoothedGain.h"
#include "engine/sampler/PackedPcmDecoder.h"

namespace vispel {

/// Plays the left channel of one sample from start to end, with linear interpolation. Audio thread.
///
/// It decodes a window of frames ahead and renders from that in runs, so short blocks cost little more than long ones.
class SamplerVoice {
public:
    /// `increment` is the frames to advance for each output sample; the first one comes after `delay` samples.
    void start(const SampleData& sample, int keySet, int delay, float gain, float increment) noexcept;
    void stop() noexcept { active = false; }

    /// Lowers the level by `amount`, in a ramp of `rampSamples` that starts after `offset` played samples.
    /// The voice ends when its level is gone.
    void choke(float amount, int rampSamples, int offset) noexcept;

    /// Adds the next samples to `mix`, and returns the largest of them (signed, and at least 0).
    float render(std::span<float> mix) noexcept;

    [[nodiscard]] bool isActive() const noexcept { return active; }
    [[nodiscard]] int getKeySet() const noexcept { return note.keySet; }
    /// Whether it was started for this offset of the block that is yet to be rendered.
    [[nodiscard]] bool isPendingAt(int offset) const noexcept { return active && note.pending && note.delay == offset; }

    /// Orders the voices by their start; the sampler hands it out.
    std::uint32_t serial = 0;

private:
    static constexpr std::size_t windowFrames = 256;

    /// What starts afresh with each note. Positions count frames, with 32 bits after the point: that holds the
    /// increment exactly, so no error builds up.
    struct Note {
        const SampleData* sample = nullptr;
        int keySet = 0;
        float gain = 0;
        int delay = 0;
        bool pending = true;

        std::uint64_t increment = 0;
        std::uint64_t position = 0; ///< From the start of the window.
        std::uint64_t samplesLeft = 0;
        std::size_t samplesLeftInWindow = 0;
        std::size_t nextWavFrame = 0;

        SmoothedGain level{1};
        float chokeTarget = 1;
        int chokeRamp = 0;
        int chokeCountdown = 0; ///< 0 when no choke is waiting.
    };

    void readFrames(std::span<float> out) noexcept;
    void moveWindow() noexcept;
    [[nodiscard]] std::size_t nextRunLength(std::size_t wanted) const noexcept;
    [[nodiscard]] float renderSteady(std::span<float> mix) noexcept;
    [[nodiscard]] float renderFading(std::span<float> mix) noexcept;
    void finishRun(std::size_t length) noexcept;

    bool active = false;
    Note note;
    PackedPcmDecoder decoder;
    /// Its last frame is the first of the next window, so that a pair to interpolate is never split.
    std::array<float, windowFrames + 1> window{};
};

} // namespace vispel
