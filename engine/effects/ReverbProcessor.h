#pragma once

#include "engine/dsp/SmoothedGain.h"
#include "engine/effects/ReverbCharacter.h"
#include "engine/effects/StereoBlock.h"
#include "engine/effects/reverb/CombBank.h"
#include "engine/effects/reverb/CrossfadeDelay.h"
#include "engine/effects/reverb/Diffuser.h"
#include "engine/effects/reverb/EqualizerBand.h"
#include "engine/effects/reverb/MultiTapDelay.h"

namespace vispel {

/// The algorithmic reverb.
///
///     in - pre-delay - pre band -+- early reflections -+------------------------------------------+- width - out
///                                |                 diffuser                                       |
///                                +---------------------+- combs - diffuser - post band -----------+
///
/// Every call belongs to the audio thread, or to any thread while audio is stopped. Only `prepare` allocates.
class ReverbProcessor {
public:
    ReverbProcessor(float initialPreDelayMs, float initialDecaySeconds, float initialDampingHz, float initialSpread,
                    float initialModRateHz) noexcept;

    /// Call while audio is stopped, with 44100 Hz or more. Silences the tail.
    void prepare(float sampleRateHz);

    /// 0 until the first `prepare`.
    [[nodiscard]] float getSampleRate() const noexcept { return sampleRate; }

    /// Silences the tail and keeps the settings.
    void reset() noexcept;

    /// Glides to the character from the next block on. One with another type of network silences the tail.
    void applyCharacter(const ReverbCharacter& character) noexcept;

    /// Glides to the time in which the tail loses 60 dB. Repeating a value costs nothing.
    void setDecayTarget(float seconds) noexcept { decaySeconds.setTarget(seconds); }

    /// After `prepare`, with denormals flushed by the caller. Replaces a block of any length by the reverb alone.
    void process(StereoBlock block) noexcept;

private:
    /// The part of the network that each side has to itself.
    struct Side {
        explicit Side(CombBank::Side side) noexcept : combs(side) {}

        MultiTapDelay early;
        Diffuser inputDiffuser, outputDiffuser;
        CombBank combs;
        std::array<float, longestReverbRun> reflections{}, diffused{};
    };

    /// The settings that a run hears, which hold still for all of it.
    struct RunSettings {
        float spread, diffusion, lateShare;
    };

    /// Where the network stood before it sounded a run, apart from what only its input moves.
    struct Mark {
        EqualizerBand postEq;
        std::size_t leftInputDiffuser, leftOutputDiffuser, rightInputDiffuser, rightOutputDiffuser;
        CombBank::Mark leftCombs, rightCombs;
    };

    /// A run that has been sounded before its input came. Every path through the network is longer than a run, so the
    /// sound of a whole run hangs only on what came before it, and a block of a few samples hands on that much of it
    /// and keeps its input until the run is full. The network then pays for a run only once a run.
    struct Ahead {
        std::array<float, longestReverbRun> left{}, right{}, inputLeft{}, inputRight{};
        std::size_t length = 0, handedOn = 0;
        RunSettings settings{};
        Mark mark;
    };

    void applyType() noexcept;
    void updateEarlyGains(float spreadNow) noexcept;
    void refreshAll() noexcept;
    void fadeToPreDelayTarget() noexcept;
    void setDecay(float seconds) noexcept;
    void setDamping(float cutoffHz) noexcept;
    void setModRate(float rateHz) noexcept;
    void setModDepth(float depth) noexcept;

    [[nodiscard]] bool isGliding() const noexcept;
    /// Whether the next block brings a setting that a run sounded ahead did not hear.
    [[nodiscard]] bool bringsNewSettings() const noexcept;
    void advanceNetworkSettings() noexcept;
    [[nodiscard]] RunSettings nextRunSettings() noexcept;
    void processRun(StereoBlock run) noexcept;

    void processAhead(StereoBlock block) noexcept;
    void soundAhead() noexcept;
    /// Takes in the input of the run sounded ahead so far, and lets the rest of it go.
    void catchUp() noexcept;

    /// What the network gives for the next run, which is as long as `output`. `catchUp` takes the network back to where
    /// it stood before a run sounded ahead, so everything that this moves must be in `Mark`.
    void sound(StereoBlock output, const RunSettings& settings) noexcept;
    static void soundSide(Side& side, std::span<float> output) noexcept;
    void mix(StereoBlock late, float lateShare, float width) const noexcept;
    /// Takes in the input of the run that `sound` gave, and uses it up.
    void listen(StereoBlock input, const RunSettings& settings) noexcept;

    [[nodiscard]] Mark mark() const noexcept;
    void rewindTo(const Mark& earlier) noexcept;

    float sampleRate = 0;
    CrossfadeDelay preDelay;
    EqualizerBand preEq, postEq;
    Side left{CombBank::Side::left}, right{CombBank::Side::right};

    SmoothedGain preDelayMs, decaySeconds, dampingHz, spread, modRateHz;
    SmoothedGain modDepth{0.25f}, diffusion{1}, earlyLateMix{0.5f};
    EqualizerBand::Settings preEqSettings, postEqSettings;
    bool eqSettingsArrived = true; ///< The bands have yet to be given them.
    std::size_t reverbType = 0, appliedType = 0;
    Ahead ahead;
};

} // namespace vispel
