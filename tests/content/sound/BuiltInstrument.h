#pragma once

#include "content/sound/instruments/Signal.h"
#include "engine/sampler/InstrumentBuilder.h"

#include <map>

namespace vispel::test {

using content::Signal;

enum KeySet { brushOn, brushOff, lowClosed, lowOpen, highClosed, highOpen };

/// One of the archives that the build has made, played by the engine's own sampler and loop player.
class BuiltInstrument {
public:
    explicit BuiltInstrument(const juce::String& archiveName)
        : file(juce::File(VISPEL_DATA_DIR).getChildFile("Quellstad/Vispel/appdata").getChildFile(archiveName)) {
        builder.build(file, "instrument");
    }

    /// What the sampler plays next.
    Signal listen(std::size_t frames) {
        Signal heard;
        while (heard.size() < frames) {
            const auto block = sampler.render(static_cast<int>(std::min<std::size_t>(frames - heard.size(), 4096)));
            heard.insert(heard.end(), block.begin(), block.end());
        }
        return heard;
    }

    /// What the sampler plays until it has nothing more to play, and a little silence.
    Signal listenUntilSilent() {
        constexpr float chunkSeconds = 0.5f;
        Signal heard;
        for (bool sounding = true; sounding;) {
            const Signal chunk = listen(content::framesIn(chunkSeconds));
            sounding = content::peakOf(chunk) > 0;
            heard.insert(heard.end(), chunk.begin(), chunk.end());
        }
        return heard;
    }

    /// The first `seconds` of a note on its own, at a gain of 1.
    Signal play(int keySet, int velocity, float seconds) {
        sampler.stopAllVoices();
        sampler.noteOn(keySet, 0, velocity, 1, 1);
        return listen(content::framesIn(seconds));
    }

    /// Every different sample that a range of velocities brings out of a key set, without the silence after it.
    /// The sampler picks at random, so it is asked often enough for the result not to depend on chance.
    std::vector<Signal> variantsOf(int keySet, int lowest, int highest) {
        constexpr float openingSeconds = 0.02f;
        std::map<Signal, Signal> byOpening;
        for (int velocity = lowest; velocity <= highest; ++velocity)
            for (int repeat = 0; repeat < 4 + 100 / (highest - lowest + 1); ++repeat) {
                const Signal opening = play(keySet, velocity, openingSeconds);
                if (byOpening.contains(opening))
                    continue;
                Signal& whole = byOpening[opening] = listenUntilSilent();
                whole.insert(whole.begin(), opening.begin(), opening.end());
                while (!whole.empty() && whole.back() == 0)
                    whole.pop_back();
            }
        std::vector<Signal> variants;
        for (auto& entry : byOpening)
            variants.push_back(std::move(entry.second));
        return variants;
    }

    /// A steady sweep at a gain of 1, without the level curve.
    Signal sweep(float modulation, float seconds) {
        loopPlayer.gate = true;
        Signal heard(content::framesIn(seconds));
        for (float& sample : heard)
            sample = loopPlayer.render(modulation, 1, 0, 1);
        return heard;
    }

    /// Each loop on its own, played twice round.
    std::vector<Signal> loopsPlayedTwice() {
        QSUnarchiver archive(builder);
        archive.open(file.getFullPathName());
        std::vector<Signal> loops;
        while (const auto wav = archive.getEntry("brush_0" + juce::String(loops.size() + 1) + ".wav")) {
            LoopSample loop;
            loop.parseWav(*wav);
            for (float& sample : loops.emplace_back(2 * static_cast<std::size_t>(SampleData::fromWav(*wav).frames)))
                sample = loop.next(content::sampleRateHz, 1);
        }
        return loops;
    }

    const juce::File file;
    QSSampler sampler;

private:
    LoopPlayer loopPlayer;
    InstrumentBuilder builder{sampler, loopPlayer};
};

} // namespace vispel::test
