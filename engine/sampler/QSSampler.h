#pragma once

#include "engine/sampler/KeySetDescriptor.h"
#include "engine/sampler/SamplerVoice.h"

#include <atomic>
#include <deque>
#include <vector>

namespace vispel {

/// Plays an instrument's one-shot samples with a fixed pool of voices. The instrument is mono: of a stereo sample,
/// only the left channel is heard.
///
/// `noteOn` and `render` belong to the audio thread, and never allocate. Everything else may only be called while no
/// block is running. Key sets and velocities outside 0..127 are ignored.
class QSSampler {
public:
    static constexpr int keySetCount = 128;
    static constexpr int highestVelocity = 127;
    static constexpr std::size_t maxVariants = 16; ///< For one velocity of one key set.
    static constexpr std::size_t maxChokes = 4;
    static constexpr std::size_t voiceCount = 32;
    static constexpr std::size_t peakCount = 6;
    static constexpr int maxBlockSize = 16384;

    /// Also stops the voices and clears the peaks.
    void prepare(float sampleRateHz);
    void stopAllVoices() noexcept;
    /// Stops the voices and forgets every sample and key set. The descriptors stay.
    void clear();
    /// Trades samples, key sets and descriptors with `other` in next to no time. Stops the voices of both.
    void swapInstrumentWith(QSSampler& other) noexcept;

    /// The sample is played from `bytes`, which must stay valid until `clear`. One that is damaged is silent.
    const SampleData& addWavSample(Bytes bytes);
    const SampleData& addPackedSample(Bytes bytes);
    /// Makes a sample one of the variants of each velocity in `lowest`..`highest` that still has room.
    void registerSample(const SampleData& sample, int keySet, int lowest, int highest);
    void setPlayMode(int keySet, PlayMode mode);
    void setKeySetGroupAndChokes(int keySet, int group, std::span<const ChokeEntry> chokes);
    /// A list of more than `maxChokes` leaves the key set with none.
    void setChokeData(int keySet, std::span<const ChokeEntry> chokes);
    void setDescriptor(const KeySetDescriptor& descriptor);

    /// Starts a note at `sampleOffset` of the next block. When all voices are busy, it takes the oldest.
    void noteOn(int keySet, int sampleOffset, int velocity, float gain, float pitch) noexcept;
    /// Renders the next block, of at most `maxBlockSize` samples, and returns it. It is valid until the next call.
    std::span<const float> render(int sampleCount) noexcept;
    [[nodiscard]] std::size_t countActiveVoices() const noexcept;

    /// The largest sample (signed) that a voice of key set k has played, at k modulo 6.
    /// Any thread may take one with `exchange(0)`.
    std::array<std::atomic<float>, peakCount> keySetPeaks{};

private:
    struct Variants {
        std::array<const SampleData*, maxVariants> samples{};
        int sampleCount = 0;
        int lastIndex = 0;
    };

    struct KeySet {
        int group = 0;
        std::vector<ChokeEntry> chokes;
        PlayMode playMode = PlayMode::random;
        std::vector<Variants> byVelocity; ///< Empty until it has a sample: most key sets never do.
        /// Neighbouring velocities share recordings, so a humanised groove would otherwise repeat one.
        const SampleData* lastPlayed = nullptr;
    };

    [[nodiscard]] KeySet* findKeySet(int keySet) noexcept;
    [[nodiscard]] const SampleData& chooseVariant(Variants& variants, PlayMode mode,
                                                  const SampleData* lastPlayed) noexcept;
    [[nodiscard]] SamplerVoice& chooseVoice() noexcept;
    void applyChoke(const ChokeEntry& choke, int sampleOffset, int velocity) noexcept;

    std::vector<KeySet> keySets = std::vector<KeySet>(keySetCount);
    std::deque<SampleData> samples; ///< A deque, since the key sets point into it while it grows.
    std::vector<KeySetDescriptor> descriptors = std::vector<KeySetDescriptor>(keySetCount);
    std::uint32_t startCounter = 1;
    std::array<SamplerVoice, voiceCount> voices;
    /// A bit for each voice that was sounding when last looked at, lowest voice first, so that a block of a few
    /// samples need not look at the idle ones.
    std::uint32_t soundingVoices = 0;
    static_assert(voiceCount <= 32, "A voice without a bit");
    float sampleRate = recordingRateHz;
    std::vector<float> mainOutput = std::vector<float>(maxBlockSize);
    juce::Random random;
};

} // namespace vispel
