/*
 * Plays one recording into a mix, at any pitch within limits, by interpolating between
 * neighbouring frames. `start` works out the step and how many output samples the recording lasts.
 * `render` waits out the delay, then cuts the block into runs within which the window holds all
 * the frames needed and the level either rests or ramps. Each run is mixed by `renderSteady` or
 * `renderFading`, after which `finishRun` moves all the counters on together; `moveWindow` fetches
 * more frames when the window is used up. The voice ends with its last sample, or earlier when a
 * choke makes it silent.
 */
#include "engine/sampler/SamplerVoice.h"

#include "engine/dsp/Float4.h"

#include <algorithm>

namespace vispel {

namespace {

constexpr int fractionBits = 32;
// Positions and increments are fixed-point: the upper 32 bits count whole frames and the lower 32
// hold the fraction, so steps add up without rounding however long the sample is.
constexpr std::uint64_t oneFrame = std::uint64_t{1} << fractionBits;
/// Far beyond what any pitch and sample rate ask for.
constexpr float slowestIncrement = 1.0f / 1024, fastestIncrement = 64;
/// About -96 dB: a choked voice ends here.
constexpr float silentLevel = 1.6e-5f;

// Rounds up, to count the positions that lie before `distance`: 10 in steps of 4 gives 3, for 0, 4
// and 8. The increment must not be 0.
std::uint64_t stepsToCover(std::uint64_t distance, std::uint64_t increment) noexcept {
    return (distance + increment - 1) / increment;
}

// At position 2.25 this is three quarters of frame 2 and one quarter of frame 3. The frame after
// the position is read even when the fraction is 0, so it must exist.
float interpolate(const float* frames, std::uint64_t position) noexcept {
    const float* const pair = frames + (position >> fractionBits);
    const float fraction = static_cast<float>(static_cast<std::uint32_t>(position)) * (1.0f / oneFrame);
    return pair[0] + (pair[1] - pair[0]) * fraction;
}

/// Gives what `interpolate` gives, for four successive positions at a time.
class FourfoldInterpolator {
public:
    // The lanes hold the fractions of four successive positions, and each call moves all of them
    // by four steps. Whole frames are left out, since `position` follows those: from 0 in steps of
    // 1.25 the fractions are 0, 0.25, 0.5 and 0.75, and four steps make 5 frames, which leaves
    // them as they are.
    FourfoldInterpolator(const float* source, std::uint64_t start, std::uint64_t step) noexcept
        : frames(source),
          position(start),
          increment(step),
          fractions(fractionOf(start), fractionOf(start + step), fractionOf(start + 2 * step),
                    fractionOf(start + 3 * step)),
          fractionStep(fractionOf(4 * step)) {}

    Float4 next() noexcept {
        // `early` must be declared first, because each call moves `position` on by two steps.
        const Float4 early = nextTwoPairs(), late = nextTwoPairs();
        const Float4 before = Float4::shuffle<0, 2, 0, 2>(early, late);
        const Float4 after = Float4::shuffle<1, 3, 1, 3>(early, late);
        const Float4 fraction = fractions.toFloat4();
        fractions += fractionStep;
        return before + (after - before) * fraction;
    }

private:
    static_assert(Fraction4::fractionBits == fractionBits);
    static std::uint32_t fractionOf(std::uint64_t fixedPoint) noexcept {
        return static_cast<std::uint32_t>(fixedPoint);
    }

    const float* nextPair() noexcept {
        const float* const pair = frames + (position >> fractionBits);
        position += increment;
        return pair;
    }

    Float4 nextTwoPairs() noexcept {
        // Taken in a statement of its own: the order in which arguments are evaluated is not
        // specified, so two calls inside `loadPairs` could swap the pairs.
        const float* const first = nextPair();
        return Float4::loadPairs(first, nextPair());
    }

    const float* frames;
    std::uint64_t position, increment;
    Fraction4 fractions, fractionStep;
};

} // namespace

void SamplerVoice::start(const SampleData& sample, int keySet, int delay, float gain, float increment) noexcept {
    active = true;
    note = {.sample = &sample, .keySet = keySet, .gain = gain, .delay = delay};
    // Without this, the frame count less one would turn into a huge unsigned distance below.
    if (sample.frames == 0)
        return;

    // The comparison is false for NaN too, which gets the slowest increment, as do zero and
    // negative values. So the divisions by the increment are never by 0.
    const float safeIncrement = increment > slowestIncrement ? std::min(increment, fastestIncrement) : slowestIncrement;
    note.increment = static_cast<std::uint64_t>(safeIncrement * oneFrame);
    // Every position stays before the last frame, which is only interpolated towards: 5 frames in
    // steps of 1.5 give 3 samples, at 0, 1.5 and 3.
    note.samplesLeft = stepsToCover(static_cast<std::uint64_t>(sample.frames - 1) * oneFrame, note.increment);

    // The voice starts just past the end of a window, of which only the last frame is ever read.
    note.position = windowFrames * oneFrame;
    if (sample.isPacked) {
        // A packed sample is read one step ahead and one frame behind, with silence before its first frame.
        decoder.reset(sample.data);
        // The first `moveWindow` leaves the position one increment past the silent frame: an
        // increment of 1 begins on the first frame itself, one of 0.5 halfway up to it.
        note.position += note.increment;
        window.back() = 0;
    } else {
        // The first `moveWindow` carries this frame to the front, where the position then starts.
        readFrames(std::span(window).last(1));
    }
}

// Amounts add up: from a target of 1, two chokes of 0.4 lead to 0.2. There is one countdown and
// one ramp, so a choke that comes while another is waiting replaces its time but keeps its amount.
void SamplerVoice::choke(float amount, int rampSamples, int offset) noexcept {
    note.chokeTarget -= amount;
    note.chokeRamp = rampSamples;
    note.chokeCountdown = offset;
    if (offset == 0)
        note.level.setTarget(note.chokeTarget, note.chokeRamp);
}

float SamplerVoice::render(std::span<float> mix) noexcept {
    if (mix.empty())
        return 0;
    note.pending = false;

    // A delay may outlast the block: one of 300 takes all of a block of 256 and the first 44
    // samples of the next.
    const std::size_t waited = std::min(mix.size(), static_cast<std::size_t>(note.delay));
    note.delay -= static_cast<int>(waited);
    mix = mix.subspan(waited);

    float peak = 0;
    while (active && note.samplesLeft > 0 && !mix.empty()) {
        if (note.samplesLeftInWindow == 0)
            moveWindow();
        const auto run = mix.first(nextRunLength(mix.size()));
        peak = std::max(peak, note.level.isRamping() ? renderFading(run) : renderSteady(run));
        finishRun(run.size());
        mix = mix.subspan(run.size());
    }
    if (note.samplesLeft == 0)
        stop();
    return peak;
}

void SamplerVoice::readFrames(std::span<float> out) noexcept {
    const SampleData sample = *note.sample;
    if (sample.isPacked) {
        decoder.decodeLeft(out);
        return;
    }

    const std::size_t first = note.nextWavFrame, channels = static_cast<std::size_t>(sample.channels);
    // `nextWavFrame` never passes the frame count, so the subtraction cannot wrap. Near the end
    // the rest of `out` keeps old values, which the voice does not reach.
    const std::size_t count = std::min(out.size(), static_cast<std::size_t>(sample.frames) - first);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = sample.wavValue((first + i) * channels);
    note.nextWavFrame += count;
}

void SamplerVoice::moveWindow() noexcept {
    constexpr std::uint64_t windowLength = windowFrames * oneFrame;
    // The last frame is saved before the read overwrites it, so that interpolation runs on across
    // the seam.
    window.front() = window.back();
    readFrames(std::span(window).subspan(1));
    // At most one increment is left over. `windowFrames` must be greater than `fastestIncrement`,
    // or the distance below would be 0 or wrap round.
    note.position -= windowLength;
    note.samplesLeftInWindow = static_cast<std::size_t>(stepsToCover(windowLength - note.position, note.increment));
}

/// A run ends where the window, the sample or the level's ramp ends, and where a choke sets in.
std::size_t SamplerVoice::nextRunLength(std::size_t wanted) const noexcept {
    auto length = std::min<std::uint64_t>({wanted, note.samplesLeftInWindow, note.samplesLeft});
    // A limit of 0 means that no choke is waiting or no ramp is running. Taken as a length, it
    // would keep `render` looping without progress. With 256 wanted and a choke due in 40, the run
    // is at most 40.
    for (const int limit : {note.chokeCountdown, note.level.getRemaining()})
        if (limit > 0)
            length = std::min(length, static_cast<std::uint64_t>(limit));
    return static_cast<std::size_t>(length);
}

float SamplerVoice::renderSteady(std::span<float> mix) noexcept {
    const float level = note.level.getTarget();
    if (level <= silentLevel) {
        stop();
        return 0;
    }
    const float gain = note.gain * std::min(level, 1.0f);

    float peak = 0;
    std::size_t i = 0;
    if (mix.size() >= Float4::laneCount) { // Not worth setting up for a block of a sample or two.
        FourfoldInterpolator source(window.data(), note.position, note.increment);
        Float4 peaks;
        for (; i + Float4::laneCount <= mix.size(); i += Float4::laneCount) {
            const Float4 values = source.next() * gain;
            peaks = Float4::max(peaks, values);
            (Float4::load(&mix[i]) + values).store(&mix[i]);
        }
        const auto lanes = peaks.toArray();
        peak = std::max({lanes[0], lanes[1], lanes[2], lanes[3]});
    }
    // Finishes what the groups of four left over: in a run of 10, samples 8 and 9. `note.position`
    // still marks the start of the run, so `i` simply counts on.
    for (; i < mix.size(); ++i) {
        const float value = interpolate(window.data(), note.position + i * note.increment) * gain;
        peak = std::max(peak, value);
        mix[i] += value;
    }
    return peak;
}

float SamplerVoice::renderFading(std::span<float> mix) noexcept {
    SmoothedGain ramp = note.level; // A copy can stay in registers while `mix` is written.
    const float gain = note.gain;
    float peak = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float level = ramp.nextValue();
        if (level <= silentLevel) {
            stop();
            break;
        }
        const float value =
            interpolate(window.data(), note.position + i * note.increment) * std::min(level, 1.0f) * gain;
        peak = std::max(peak, value);
        mix[i] += value;
    }
    // Without this the next run would begin the ramp again from where this one did.
    note.level = ramp;
    return peak;
}

void SamplerVoice::finishRun(std::size_t length) noexcept {
    note.position += length * note.increment;
    note.samplesLeftInWindow -= length;
    note.samplesLeft -= length;
    // The run was cut to end no later than the choke, so the countdown meets 0 exactly and the
    // ramp is set once, before the next run.
    if (note.chokeCountdown > 0) {
        note.chokeCountdown -= static_cast<int>(length);
        if (note.chokeCountdown == 0)
            note.level.setTarget(note.chokeTarget, note.chokeRamp);
    }
}

} // namespace vispel
