#include "content/factory/FactoryPreset.h"
#include "content/sound/instruments/Filters.h"
#include "engine/InstrumentTables.h"
#include "tests/content/sound/BuiltInstrument.h"

#include <gmock/gmock.h>
#include <juce_dsp/juce_dsp.h>

#include <numeric>
#include <set>

namespace vispel::test {
namespace {

using content::framesIn;
using content::magnitudeOf;
using content::peakOf;
using content::sampleRateHz;

constexpr std::array hitKeySets{lowClosed, lowOpen, highClosed, highOpen};

float decibels(double powerRatio) {
    return static_cast<float>(10 * std::log10(powerRatio + 1e-20));
}

float rmsDb(std::span<const float> signal) {
    return decibels(std::pow(magnitudeOf(signal), 2) / static_cast<double>(signal.size()));
}

float loudnessDb(const Signal& signal) {
    return rmsDb(content::weightedForLoudness(signal));
}

float secondsOf(const Signal& signal) {
    return static_cast<float>(signal.size()) / sampleRateHz;
}

float meanOf(const Signal& signal) {
    return std::accumulate(signal.begin(), signal.end(), 0.0f) / static_cast<float>(signal.size());
}

/// The summed power spectra of the first 32768 frames of some sounds, played at `rateHz`.
class Spectrum {
public:
    explicit Spectrum(float rateHz = sampleRateHz) : rateHz(rateHz) {}

    void add(Signal sound) {
        static const juce::dsp::FFT fft(order);
        sound.resize(2 * size);
        fft.performFrequencyOnlyForwardTransform(sound.data());
        for (std::size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += sound[bin] * sound[bin];
    }

    [[nodiscard]] double between(float lowHz, float highHz) const {
        return std::accumulate(power.begin() + binOf(lowHz), power.begin() + binOf(highHz), 0.0);
    }

    [[nodiscard]] float shareDb(float lowHz, float highHz) const {
        return decibels(between(lowHz, highHz) / between(20, 20000));
    }

    /// The centre of the power in hertz, as far up as anyone hears a drum.
    [[nodiscard]] double centroidHz() const {
        double weighted = 0;
        for (int bin = binOf(30); bin < binOf(16000); ++bin)
            weighted += power[static_cast<std::size_t>(bin)] * bin;
        return weighted / between(30, 16000) * rateHz / size;
    }

    /// Where the power is densest, as far up as anyone hears.
    [[nodiscard]] double strongestHz() const {
        const auto first = power.begin() + binOf(20);
        return static_cast<double>(std::max_element(first, power.begin() + binOf(20000)) - power.begin()) * rateHz /
               size;
    }

    /// How far the strongest line between `lowHz` and `highHz` stands above the strongest elsewhere in 20 Hz-20 kHz.
    [[nodiscard]] float lineLeadDb(float lowHz, float highHz) const {
        const auto strongest = [this](float fromHz, float toHz) {
            return binOf(fromHz) < binOf(toHz)
                       ? *std::max_element(power.begin() + binOf(fromHz), power.begin() + binOf(toHz))
                       : 0.0;
        };
        return decibels(strongest(lowHz, highHz) / std::max(strongest(20, lowHz), strongest(highHz, 20000)));
    }

    [[nodiscard]] double percentBelow(float hz) const { return 100 * between(20, hz) / between(20, 20000); }

    /// The centre of the power on a scale of octaves.
    [[nodiscard]] double meanPitchHz() const {
        double octaves = 0;
        for (int bin = binOf(20); bin < binOf(20000); ++bin)
            octaves += power[static_cast<std::size_t>(bin)] * std::log2(bin);
        return std::exp2(octaves / between(20, 20000)) * rateHz / size;
    }

    /// How far the power within 3 % of `hz` stands above the median of the octave around it.
    [[nodiscard]] float prominenceDb(float hz) const {
        std::vector<double> octave(power.begin() + binOf(0.7f * hz), power.begin() + binOf(1.4f * hz));
        std::sort(octave.begin(), octave.end());
        const double density = between(0.97f * hz, 1.03f * hz) / (binOf(1.03f * hz) - binOf(0.97f * hz));
        return decibels(density / octave[octave.size() / 2]);
    }

    /// The RMS difference in shape, over the sixths of an octave. What lies 40 dB down counts as equal.
    [[nodiscard]] float distanceDb(const Spectrum& other) const {
        constexpr float step = 1.1225f, floorDb = -40;
        Signal differences;
        for (float hz = 63; hz < 15000; hz *= step)
            differences.push_back(std::max(shareDb(hz, step * hz), floorDb) -
                                  std::max(other.shareDb(hz, step * hz), floorDb));
        return content::gainOf(rmsDb(differences));
    }

private:
    static constexpr int order = 15;
    static constexpr std::size_t size = 1 << order;
    [[nodiscard]] int binOf(float hz) const { return juce::roundToInt(hz * size / rateHz); }

    float rateHz;
    std::vector<double> power = std::vector<double>(size / 2);
};

/// How far the strongest line at 100-800 Hz stands above the median of the spectrum within 160 Hz of it: the drum's own
/// modes heard under the brush. The spectrum is averaged over half-overlapping Hann windows of 8192 frames.
float headLineDb(const Signal& sound) {
    constexpr int order = 13, size = 1 << order;
    constexpr float lowestHz = 100, highestHz = 800, aroundHz = 160;
    const juce::dsp::FFT fft(order);
    std::vector<double> power(size / 2);
    Signal frame(2 * size);
    for (std::size_t start = 0; start + size <= sound.size(); start += size / 2) {
        const auto segment = std::span(sound).subspan(start, size);
        const float mean = std::accumulate(segment.begin(), segment.end(), 0.0f) / size;
        std::fill(frame.begin(), frame.end(), 0.0f);
        for (int i = 0; i < size; ++i)
            frame[static_cast<std::size_t>(i)] =
                (segment[static_cast<std::size_t>(i)] - mean) * (0.5f - 0.5f * std::cos(2 * content::pi * i / size));
        fft.performFrequencyOnlyForwardTransform(frame.data());
        for (std::size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += frame[bin] * frame[bin];
    }
    const auto binOf = [](float hz) { return static_cast<int>(std::lround(hz * size / sampleRateHz)); };
    // Only 60-1200 Hz is looked at, and the neighbourhood of a bin near either end is mirrored there, since 160 Hz
    // below the lowest line would reach beneath the hum of any room.
    const int first = binOf(60) + 1, last = binOf(1200) - 1, reach = binOf(aroundHz);
    const auto mirrored = [&](int bin) {
        const int offset = bin < first ? 2 * first - bin - 1 : bin > last ? 2 * last - bin + 1 : bin;
        return power[static_cast<std::size_t>(offset)];
    };
    float strongestDb = -1000;
    for (int bin = binOf(lowestHz); bin <= binOf(highestHz); ++bin) {
        std::vector<double> around;
        for (int neighbour = bin - reach; neighbour <= bin + reach; ++neighbour)
            around.push_back(mirrored(neighbour));
        std::nth_element(around.begin(), around.begin() + reach, around.end());
        strongestDb = std::max(
            strongestDb, decibels(power[static_cast<std::size_t>(bin)] / around[static_cast<std::size_t>(reach)]));
    }
    return strongestDb;
}

Spectrum spectrumOf(BuiltInstrument& instrument, int keySet, int velocity) {
    Spectrum spectrum;
    for (const Signal& variant : instrument.variantsOf(keySet, velocity, velocity))
        spectrum.add(variant);
    return spectrum;
}

Spectrum sweepSpectrumOf(BuiltInstrument& instrument, float modulation) {
    Spectrum spectrum;
    for (int repeat = 0; repeat < 5; ++repeat)
        spectrum.add(instrument.sweep(modulation, 0.7f));
    return spectrum;
}

std::size_t framesAt(float rateHz, float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * rateHz));
}

/// From a millisecond before the hit is first heard, which is where a listener's clock starts.
std::span<const float> fromOnset(const Signal& hit, float rateHz = sampleRateHz) {
    const float heard = 0.05f * peakOf(hit);
    const auto first = std::ranges::find_if(hit, [heard](float sample) { return std::abs(sample) > heard; });
    const auto start =
        std::max<std::ptrdiff_t>(0, first - hit.begin() - static_cast<std::ptrdiff_t>(framesAt(rateHz, 0.001f)));
    return std::span(hit).subspan(static_cast<std::size_t>(start));
}

std::span<const float> firstSecondsOf(std::span<const float> sound, float seconds, float rateHz = sampleRateHz) {
    return sound.first(std::min(sound.size(), framesAt(rateHz, seconds)));
}

/// The brightness of the start of a hit, where a brush is heard to land.
double headCentroidHz(const Signal& hit, float rateHz) {
    Spectrum spectrum(rateHz);
    const auto head = firstSecondsOf(fromOnset(hit, rateHz), 0.03f, rateHz);
    spectrum.add(Signal(head.begin(), head.end()));
    return spectrum.centroidHz();
}

double headCentroidHz(const Signal& hit) {
    return headCentroidHz(hit, sampleRateHz);
}

/// The spectrum of the first half second, where a hit is heard to be what it is.
Spectrum openingSpectrumOf(const Signal& hit, float rateHz) {
    Spectrum spectrum(rateHz);
    const auto opening = firstSecondsOf(fromOnset(hit, rateHz), 0.5f, rateHz);
    spectrum.add(Signal(opening.begin(), opening.end()));
    return spectrum;
}

/// The power of the first 300 ms, where the ear judges how hard a hit was.
double headPower(const Signal& hit) {
    constexpr float seconds = 0.3f;
    return std::pow(magnitudeOf(firstSecondsOf(fromOnset(hit), seconds)), 2) / static_cast<double>(framesIn(seconds));
}

/// How evenly the power of the first 300 ms spreads over the spectrum, averaged over overlapping windows of 23 ms:
/// 0 dB is white noise, and a few clear modes are far below.
float flatnessDb(const Signal& hit) {
    constexpr int order = 10;
    constexpr std::size_t segment = 1 << order, hop = segment / 4;
    static const juce::dsp::FFT fft(order);
    const auto body = firstSecondsOf(fromOnset(hit), 0.3f);
    Signal padded(segment);
    padded.insert(padded.end(), body.begin(), body.end());
    padded.resize(padded.size() + segment);

    std::vector<double> power(segment / 2);
    for (std::size_t start = 0; start + segment <= padded.size(); start += hop) {
        Signal frame(2 * segment);
        for (std::size_t i = 0; i < segment; ++i)
            frame[i] = padded[start + i] * std::pow(std::sin(content::pi * static_cast<float>(i) / segment), 2.0f);
        fft.performFrequencyOnlyForwardTransform(frame.data());
        for (std::size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += frame[bin] * frame[bin];
    }
    const auto binOf = [](float hz) { return static_cast<std::size_t>(hz * segment / sampleRateHz); };
    double logSum = 0, sum = 0;
    for (std::size_t bin = binOf(30); bin < binOf(16000); ++bin) {
        logSum += std::log10(power[bin] + 1e-30);
        sum += power[bin];
    }
    const auto bins = static_cast<double>(binOf(16000) - binOf(30));
    return static_cast<float>(10 * (logSum / bins - std::log10(sum / bins)));
}

template <typename Figure>
double meanOver(const std::vector<Signal>& hits, Figure figureOf) {
    double sum = 0;
    for (const Signal& hit : hits)
        sum += figureOf(hit);
    return sum / static_cast<double>(hits.size());
}

/// Repeated differences leave only the very top of the spectrum, where a sweep has nothing and a click has plenty.
Signal clicksIn(Signal signal) {
    for (int pass = 0; pass < 12; ++pass)
        std::adjacent_difference(signal.begin(), signal.end(), signal.begin());
    return signal;
}

/// How long the loudness, over a millisecond and above the lowest audible octave, takes to rise from a tenth to nine
/// tenths of its highest.
float riseMs(const Signal& sound) {
    const Signal hit = content::filtered(sound, {.lowHz = 30});
    const std::size_t window = framesIn(0.001f);
    Signal loudness;
    double power = 0;
    for (std::size_t i = 0; i < hit.size(); ++i) {
        power += hit[i] * hit[i] - (i >= window ? hit[i - window] * hit[i - window] : 0);
        loudness.push_back(static_cast<float>(std::sqrt(std::max(power, 0.0))));
    }
    const float loudest = peakOf(loudness);
    const auto reaching = [&loudness, loudest](float share) {
        return std::find_if(loudness.begin(), loudness.end(), [=](float level) { return level >= share * loudest; });
    };
    return 1000 * static_cast<float>(reaching(0.9f) - reaching(0.1f)) / sampleRateHz;
}

constexpr std::size_t envelopeStep = framesIn(0.001f);

/// The loudness over 10 ms windows, a millisecond apart, in dB below the loudest: the envelope that decays are timed
/// by.
Signal envelopeDb(std::span<const float> sound) {
    const std::size_t window = framesIn(0.01f), step = envelopeStep;
    Signal levels;
    for (std::size_t start = 0; start + window <= sound.size(); start += step)
        levels.push_back(rmsDb(sound.subspan(start, window)));
    const float loudest = *std::max_element(levels.begin(), levels.end());
    for (float& level : levels)
        level -= loudest;
    return levels;
}

/// How long after its loudest moment a sound takes to fall by `dropDb` for good.
float decayMs(const Signal& sound, float dropDb) {
    const Signal levels = envelopeDb(sound);
    const auto loudest = std::max_element(levels.begin(), levels.end());
    const auto lastLoud = std::find_if(levels.rbegin(), levels.rend(), [=](float level) { return level > -dropDb; });
    const auto steps = static_cast<std::size_t>(levels.rend() - lastLoud - 1 - (loudest - levels.begin()));
    return 1000 * content::secondsAt(steps * envelopeStep);
}

/// How many steady tones above 3 kHz stand 12 dB over the spectrum within 500 Hz of them, in the first 300 ms after
/// the onset. Averaged over 93 ms windows, a struck tone shows as such a line, and a burst of noise does not.
int linesAboveThreeKilohertz(const Signal& sound) {
    constexpr int order = 12;
    constexpr std::size_t size = 1 << order, hop = size / 4;
    constexpr float binHz = sampleRateHz / size, lineDb = 12;
    static const juce::dsp::FFT fft(order);
    static const Signal window = [] {
        Signal hann(size);
        juce::dsp::WindowingFunction<float>::fillWindowingTables(hann.data(), size,
                                                                 juce::dsp::WindowingFunction<float>::hann, false);
        return hann;
    }();

    const float onsetLevel = 0.05f * peakOf(sound);
    const auto onset =
        std::find_if(sound.begin(), sound.end(), [=](float sample) { return std::abs(sample) > onsetLevel; });
    const auto start = static_cast<std::size_t>(std::max<std::ptrdiff_t>(onset - sound.begin() - framesIn(0.001f), 0));
    const std::span<const float> opening =
        std::span(sound).subspan(start, std::min(framesIn(0.3f), sound.size() - start));

    std::vector<double> power(size / 2);
    for (std::size_t segment = 0; segment + size <= opening.size(); segment += hop) {
        Signal frame(2 * size);
        for (std::size_t i = 0; i < size; ++i)
            frame[i] = opening[segment + i] * window[i];
        fft.performFrequencyOnlyForwardTransform(frame.data());
        for (std::size_t bin = 0; bin < power.size(); ++bin)
            power[bin] += double{frame[bin]} * frame[bin];
    }

    const auto binOf = [=](float hz) { return static_cast<std::size_t>(std::lround(hz / binHz)); };
    const std::size_t around = binOf(500);
    int lines = 0;
    for (std::size_t bin = binOf(3000); bin < binOf(16000); ++bin) {
        if (power[bin] <= power[bin - 1] || power[bin] <= power[bin + 1])
            continue;
        const auto first = power.begin() + static_cast<std::ptrdiff_t>(bin - around);
        std::vector<double> nearby(first, first + static_cast<std::ptrdiff_t>(2 * around + 1));
        std::nth_element(nearby.begin(), nearby.begin() + std::ssize(nearby) / 2, nearby.end());
        lines += decibels(power[bin] / nearby[nearby.size() / 2]) > lineDb ? 1 : 0;
    }
    return lines;
}

class InstrumentArchive : public testing::TestWithParam<std::size_t> {
protected:
    BuiltInstrument instrument{InstrumentArchiveTable[GetParam()].archive};
};

INSTANTIATE_TEST_SUITE_P(Built, InstrumentArchive, testing::Range<std::size_t>(0, instrumentCount),
                         [](const auto& row) {
                             return juce::String(InstrumentArchiveTable[row.param].archive)
                                 .upToLastOccurrenceOf(".", false, false)
                                 .toStdString();
                         });

TEST_P(InstrumentArchive, EveryVelocitySoundsAndNeverTheSameTwiceRunning) {
    for (int keySet = brushOn; keySet <= highOpen; ++keySet)
        for (int velocity = 0; velocity <= 127; ++velocity) {
            const Signal first = instrument.play(keySet, velocity, 0.05f);
            ASSERT_GT(peakOf(first), 0.1f) << "key set " << keySet << ", velocity " << velocity;
            ASSERT_NE(first, instrument.play(keySet, velocity, 0.05f))
                << "key set " << keySet << ", velocity " << velocity;
        }
}

TEST_P(InstrumentArchive, SamplesHaveNoClippingOffsetOrClickAtEitherEnd) {
    for (int keySet = brushOn; keySet <= highOpen; ++keySet) {
        SCOPED_TRACE(testing::Message() << "key set " << keySet);
        const std::vector<Signal> variants = instrument.variantsOf(keySet, 0, 127);
        EXPECT_GE(variants.size(), 8u);
        for (const Signal& variant : variants) {
            ASSERT_GT(variant.size(), framesIn(0.15f)) << "cut short, or choked by itself";
            EXPECT_LT(peakOf(variant), 0.96f);
            EXPECT_LT(std::abs(meanOf(variant)), 1e-4f);
            EXPECT_LT(peakOf(std::span(variant).first(2)), 0.01f);
            EXPECT_LT(peakOf(std::span(variant).last(64)), 2e-4f);
        }
    }
}

TEST_P(InstrumentArchive, EverySampleHasDiedAwayBeforeItIsFadedOut) {
    // A sample is faded out over its last third, and its quietest end is lost to the 16 bits. A fade that begins on a
    // sound still ringing is heard as a gate, so what is heard of the last quarter must lie far below the peak.
    constexpr float quietDb = -45;
    for (int keySet = brushOn; keySet <= highOpen; ++keySet)
        for (const Signal& variant : instrument.variantsOf(keySet, 0, 127)) {
            const Signal levels = envelopeDb(variant);
            const float loudestAtTheEnd = *std::max_element(levels.end() - std::ssize(levels) / 4, levels.end());
            EXPECT_LT(loudestAtTheEnd, quietDb) << "key set " << keySet << ", " << secondsOf(variant) << " s long";
        }
}

TEST_P(InstrumentArchive, LoopsAreLongUnequalCleanAndSeamless) {
    std::set<std::size_t> lengths;
    const std::vector<Signal> loops = instrument.loopsPlayedTwice();
    for (const Signal& twice : loops) {
        const std::size_t seam = twice.size() / 2, nearby = framesIn(0.03f);
        lengths.insert(seam);
        // A held brush plays one loop alone, and a shorter one is heard going round.
        EXPECT_GE(seam, framesIn(6));
        EXPECT_LT(peakOf(twice), 0.96f);
        EXPECT_LT(std::abs(meanOf(twice)), 1e-3f);

        const Signal clicks = clicksIn(twice);
        EXPECT_LT(rmsDb(std::span(clicks).subspan(seam, 12)), rmsDb(std::span(clicks).last(seam)) + 10) << seam;
        const std::span<const float> sound(twice);
        EXPECT_NEAR(rmsDb(sound.subspan(seam - nearby, nearby)), rmsDb(sound.subspan(seam, nearby)), 5) << seam;
    }
    EXPECT_GE(loops.size(), 5u);
    EXPECT_EQ(lengths.size(), loops.size());
}

TEST_P(InstrumentArchive, OnlyAClosedHitChokesAndOnlyItsOpenPartner) {
    for (int ringing = brushOn; ringing <= highOpen; ++ringing)
        for (int next = brushOn; next <= highOpen; ++next) {
            instrument.play(ringing, 100, 0.005f);
            instrument.sampler.noteOn(next, 0, 1, 0, 1); // Softly played, and itself inaudible.
            instrument.listen(framesIn(0.05f));
            const bool choked = peakOf(instrument.listen(framesIn(0.05f))) == 0;
            EXPECT_EQ(choked, (next == lowClosed && ringing == lowOpen) || (next == highClosed && ringing == highOpen))
                << "key set " << next << " over " << ringing;
        }
}

TEST_P(InstrumentArchive, OpenHitsRingLongerAndTheSecondLaneIsHigher) {
    const auto tailDb = [this](int keySet) {
        Signal shares;
        for (const Signal& hit : instrument.variantsOf(keySet, 100, 100))
            shares.push_back(magnitudeOf(std::span(hit).subspan(framesIn(0.06f))) / magnitudeOf(hit));
        return rmsDb(shares);
    };
    EXPECT_GT(tailDb(lowOpen), tailDb(lowClosed) + 2);
    EXPECT_GT(tailDb(highOpen), tailDb(highClosed) + 2);

    const auto pitchHz = [this](int keySet) { return spectrumOf(instrument, keySet, 100).meanPitchHz(); };
    EXPECT_GT(pitchHz(highClosed), 1.3 * pitchHz(lowClosed));
    EXPECT_GT(pitchHz(highOpen), 1.3 * pitchHz(lowOpen));
}

TEST_P(InstrumentArchive, TimbreFollowsVelocityAndSpeed) {
    for (const int keySet : hitKeySets)
        EXPECT_GT(spectrumOf(instrument, keySet, 0).distanceDb(spectrumOf(instrument, keySet, 127)), 2) << keySet;
    EXPECT_GT(sweepSpectrumOf(instrument, 1).shareDb(4000, 20000),
              sweepSpectrumOf(instrument, 0.01f).shareDb(4000, 20000) + 1);
}

TEST_P(InstrumentArchive, IsAsLoudAsThePresetsExpectAndSmallEnoughToLoadAtOnce) {
    for (const int keySet : hitKeySets)
        for (Signal& hit : instrument.variantsOf(keySet, 0, 127)) {
            hit.resize(framesIn(0.15f));
            EXPECT_NEAR(loudnessDb(hit), -22, 3.6) << keySet;
        }
    for (const float modulation : {0.01f, 0.5f, 1.0f})
        EXPECT_NEAR(loudnessDb(instrument.sweep(modulation, 3)), -14.5, 3) << modulation;
    // A cymbal that rings for seconds takes about three times a drum's bytes.
    EXPECT_LT(instrument.file.getSize(), 16 << 20);
}

TEST_P(InstrumentArchive, ResonatesWhereHarmonicsWorks) {
    const Spectrum low = spectrumOf(instrument, lowOpen, 100), high = spectrumOf(instrument, highOpen, 100);
    const Spectrum sweep = sweepSpectrumOf(instrument, 0.6f);
    for (const Resonance& resonance : InstrumentResonanceTable[GetParam()]) {
        const float hz = resonance.frequencyHz;
        EXPECT_GT(std::max(low.prominenceDb(hz), high.prominenceDb(hz)), 4) << hz << " Hz in the hits";
        EXPECT_GT(sweep.prominenceDb(hz), 2) << hz << " Hz in the sweep";
    }
}

TEST(InstrumentArchives, AllFitTheDownloadTogether) {
    constexpr juce::int64 budgetBytes = 150'000'000;
    juce::int64 totalBytes = 0;
    for (const InstrumentRow& row : InstrumentArchiveTable)
        totalBytes += BuiltInstrument(row.archive).file.getSize();
    EXPECT_LT(totalBytes, budgetBytes);
}

TEST(InstrumentArchives, NoTwoSoundAlike) {
    std::vector<std::array<Spectrum, 3>> spectra;
    for (const InstrumentRow& row : InstrumentArchiveTable) {
        BuiltInstrument instrument(row.archive);
        spectra.push_back({sweepSpectrumOf(instrument, 0.5f), spectrumOf(instrument, lowOpen, 80),
                           spectrumOf(instrument, highOpen, 80)});
    }
    // Two takes of one instrument are 1 to 1.5 dB apart.
    for (std::size_t a = 0; a < spectra.size(); ++a)
        for (std::size_t b = 0; b < a; ++b)
            for (std::size_t sound = 0; sound < spectra[a].size(); ++sound)
                EXPECT_GT(spectra[a][sound].distanceDb(spectra[b][sound]), 3)
                    << InstrumentArchiveTable[a].archive << " and " << InstrumentArchiveTable[b].archive << " in sound "
                    << sound;
}

TEST(InstrumentArchives, TheHeadRingsUnderTheBrushAtEverySpeed) {
    // Real sweeps on a snare show the head's modes 22 to 25 dB clear of the hiss; bristle noise alone, 5 to 8 dB.
    const struct {
        const char* archiveName;
        float leastDb;
    } skins[] = {{"Snare1.qsa", 18},     {"Snare2.qsa", 18},  {"Snare3.qsa", 18},
                 {"snare.qsa", 15},      {"Pancake.qsa", 15}, {"Bodhran.qsa", 15},
                 {"Tambourine.qsa", 15}, {"Djembe.qsa", 15},  {"Cajon.qsa", 15}};
    for (const auto& skin : skins) {
        BuiltInstrument instrument(skin.archiveName);
        const std::vector<Signal> loops = instrument.loopsPlayedTwice();
        ASSERT_FALSE(loops.empty()) << skin.archiveName;
        for (std::size_t loop = 0; loop < loops.size(); ++loop) {
            const Signal once(loops[loop].begin(), loops[loop].begin() + std::ssize(loops[loop]) / 2);
            EXPECT_GE(headLineDb(once), skin.leastDb) << skin.archiveName << ", loop " << loop + 1;
        }
    }
}

TEST(InstrumentArchives, BassStrokesOnHandDrumsLandAtOnce) {
    // Struck, the lowest mode is loud from its first crest; one that swells for a cycle sounds pushed. Where a later
    // crest happens to come out a little louder, the rise takes a whole cycle longer, so the typical hit is judged.
    for (const char* archiveName : {"Cajon.qsa", "Djembe.qsa"}) {
        BuiltInstrument instrument(archiveName);
        for (const int keySet : {lowClosed, lowOpen}) {
            Signal rises;
            for (const Signal& hit : instrument.variantsOf(keySet, 0, 127))
                rises.push_back(riseMs(hit));
            std::nth_element(rises.begin(), rises.begin() + std::ssize(rises) / 2, rises.end());
            EXPECT_LT(rises[rises.size() / 2], 5.5f) << archiveName << " in key set " << keySet;
        }
    }
}

TEST(InstrumentArchives, CymbalsRingOnForSeconds) {
    const struct {
        const char* archiveName;
        int keySet;
        float shortestMs;
    } rows[] = {{"CymbalChains.qsa", lowOpen, 3000},
                // Played through the mixer, the edge's shortest variants lost a tenth of this and fell under 3 s.
                {"CymbalChains.qsa", highOpen, 3300}};
    for (const auto& row : rows) {
        BuiltInstrument instrument(row.archiveName);
        for (const Signal& hit : instrument.variantsOf(row.keySet, 0, 127))
            EXPECT_GT(decayMs(hit, 40), row.shortestMs) << row.archiveName << " in key set " << row.keySet;
    }
}

TEST(InstrumentArchives, JinglesRustleAndDoNotRingAsTones) {
    // A real tambourine shows one or two such lines. Many short, randomly repeated collisions blur into a rustle;
    // a few jingles that ring on alike stand out as a chord of steady tones.
    constexpr int mostLines = 6;
    for (const char* archiveName : {"Pandeiro.qsa", "Tambourine.qsa"}) {
        BuiltInstrument instrument(archiveName);
        for (const int keySet : hitKeySets)
            for (const Signal& hit : instrument.variantsOf(keySet, 0, 127))
                EXPECT_LE(linesAboveThreeKilohertz(hit), mostLines) << archiveName << " in key set " << keySet;
    }

    // Shorter collisions must not shorten the shimmer: the tambourine's open hits take as long to fall by 20 dB as
    // real ones do.
    BuiltInstrument tambourine("Pandeiro.qsa");
    for (const int keySet : {lowOpen, highOpen}) {
        Signal decays;
        for (const Signal& hit : tambourine.variantsOf(keySet, 0, 127))
            decays.push_back(decayMs(hit, 20));
        std::nth_element(decays.begin(), decays.begin() + std::ssize(decays) / 2, decays.end());
        EXPECT_THAT(decays[decays.size() / 2], testing::AllOf(testing::Gt(96), testing::Lt(160))) << keySet;
    }
}

TEST(InstrumentArchives, StrokesSpreadTheirPowerAsRealOnesDo) {
    // Real cajon bass strokes centre on 98-108 Hz over their first 30 ms, their strongest line lies at 77-84 Hz, and
    // 98-100 % of their power below 200 Hz. A real tambourine, struck on its head or with the foot, keeps 0.3-4.9 %
    // below 800 Hz, and its strongest line at 5.5-6.6 kHz: its head is small beside its jingles.
    const struct {
        const char* archiveName;
        std::vector<int> keySets;
        float belowHz, leastPercent, mostPercent, lowestLineHz, highestLineHz;
        double mostHeadCentroidHz;
    } rows[] = {{"Cajon.qsa", {lowClosed, lowOpen}, 200, 85, 100, 20, 100, 200},
                {"Pandeiro.qsa", {lowClosed, lowOpen, highClosed, highOpen}, 800, 0, 10, 3000, 20000, 20000}};
    // At any rate but the archives' own the sampler interpolates, which dulls the top: at 48 kHz a line at 9 kHz loses
    // about a decibel to one at 3 kHz. The mixer and the room raise or lower a single line by as much again, so the
    // strongest line must lead the rest by that much for the plug-in to play it where it is here.
    constexpr float leastLeadDb = 1.5f;
    for (const auto& row : rows) {
        BuiltInstrument instrument(row.archiveName);
        for (const float rateHz : {sampleRateHz, 48000.0f}) {
            instrument.sampler.prepare(rateHz);
            for (const int keySet : row.keySets)
                for (const int velocity : {60, 100, 127})
                    for (const Signal& hit : instrument.variantsOf(keySet, velocity, velocity)) {
                        SCOPED_TRACE(testing::Message() << row.archiveName << " in key set " << keySet << ", velocity "
                                                        << velocity << " at " << rateHz << " Hz");
                        const Spectrum opening = openingSpectrumOf(hit, rateHz);
                        EXPECT_THAT(opening.percentBelow(row.belowHz),
                                    testing::AllOf(testing::Ge(row.leastPercent), testing::Le(row.mostPercent)));
                        EXPECT_GE(opening.lineLeadDb(row.lowestLineHz, row.highestLineHz), leastLeadDb)
                            << "the strongest line is at " << opening.strongestHz() << " Hz";
                        EXPECT_LT(headCentroidHz(hit, rateHz), row.mostHeadCentroidHz);
                    }
        }
    }
}

/// The drums that are struck with wires on a skin, in both lanes.
constexpr std::array brushedArchives{"Pancake.qsa", "Snare1.qsa", "Snare2.qsa", "Snare3.qsa", "snare.qsa"};
constexpr int softVelocity = 30, hardVelocity = 127;

TEST(InstrumentArchives, AHardBrushTapWakesTheHeadWhereASoftOneIsMostlyWires) {
    // Real pairs fall to a fifth or a quarter.
    constexpr double darkest = 0.45;
    for (const char* archiveName : brushedArchives) {
        BuiltInstrument instrument(archiveName);
        for (const int keySet : hitKeySets) {
            const auto centroidHz = [&](int velocity) {
                return meanOver(instrument.variantsOf(keySet, velocity, velocity),
                                [](const Signal& hit) { return headCentroidHz(hit); });
            };
            EXPECT_LT(centroidHz(hardVelocity) / centroidHz(softVelocity), darkest)
                << archiveName << " in key set " << keySet;
        }
    }
}

TEST(InstrumentArchives, BrushTapsUnderTheFactoryCurveGrowAsMuchAsRealOnes) {
    const auto curveDb = [](int velocity) {
        return 20 * content::factoryHitCurve * std::log10(static_cast<float>(velocity) / 127);
    };
    for (const char* archiveName : brushedArchives) {
        BuiltInstrument instrument(archiveName);
        for (const int keySet : hitKeySets) {
            const auto levelDb = [&](int velocity) {
                return decibels(meanOver(instrument.variantsOf(keySet, velocity, velocity), headPower)) +
                       curveDb(velocity);
            };
            EXPECT_THAT(levelDb(hardVelocity) - levelDb(softVelocity), testing::AllOf(testing::Ge(10), testing::Le(16)))
                << archiveName << " in key set " << keySet;
        }
    }
}

TEST(InstrumentArchives, TheLofiSnareKeepsLittleBelowItsHead) {
    // Real brushed snares have about 8 % there.
    constexpr double mostPercent = 15;
    BuiltInstrument instrument("snare.qsa");
    for (const int keySet : hitKeySets)
        for (const int velocity : {softVelocity, hardVelocity}) {
            const Spectrum spectrum = spectrumOf(instrument, keySet, velocity);
            EXPECT_LT(100 * spectrum.between(20, 200) / spectrum.between(20, 20000), mostPercent)
                << "key set " << keySet << ", velocity " << velocity;
        }
}

TEST(InstrumentArchives, TheDjembesClosedSlapIsAsDarkAndAsClearAsARealOne) {
    BuiltInstrument instrument("Djembe.qsa");
    for (const int velocity : {softVelocity, 80, hardVelocity}) {
        const std::vector<Signal> slaps = instrument.variantsOf(highClosed, velocity, velocity);
        EXPECT_LT(meanOver(slaps, [](const Signal& hit) { return headCentroidHz(hit); }), 950) << velocity;
        EXPECT_LT(meanOver(slaps, flatnessDb), -16.5) << velocity;
    }
}

TEST(InstrumentArchives, TheTwoCrossedFilesHoldWhatTheirMenuLabelsPromise) {
    BuiltInstrument pandeiro("Tambourine.qsa"), tambourine("Pandeiro.qsa");
    EXPECT_GT(spectrumOf(pandeiro, lowOpen, 100).shareDb(20, 200), -3) << "a deep skin";
    EXPECT_GT(spectrumOf(tambourine, highOpen, 100).shareDb(8000, 20000), -3) << "bright jingles";
}

} // namespace
} // namespace vispel::test
