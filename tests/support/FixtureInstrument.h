#pragma once

#include "content/packing/ArchiveWriter.h"
#include "content/packing/PcmEncoding.h"
#include "engine/storage/AppDataFolder.h"

#include <array>
#include <cmath>

namespace vispel::test {

/// A tiny instrument whose every value is known. Change the fields, then write it. Link vispel_packing.
///
/// Each of the six key sets has one sample, for all velocities, and chokes nothing. At 44.1 kHz and pitch 1, a note
/// plays its sample / 32767 from its offset on, all but the last frame; packed or not makes no difference then.
struct FixtureInstrument {
    using Pcm = std::vector<std::int16_t>;

    /// A cosine at half of full scale, which starts on its peak so that its first sample is easy to find.
    [[nodiscard]] static Pcm tone(int frames, int periodFrames) {
        Pcm pcm;
        for (int i = 0; i < frames; ++i)
            pcm.push_back(static_cast<std::int16_t>(
                std::lround(16384 * std::cos(juce::MathConstants<double>::twoPi * i / periodFrames))));
        return pcm;
    }

    bool packed = true;
    /// Mono. Brush On, Brush Off and the four One Shots; an empty one is left out.
    std::array<Pcm, 6> keySets{tone(400, 20), tone(400, 25), tone(400, 40),
                               tone(400, 50), tone(400, 80), tone(400, 100)};
    /// From slow to fast. With none, the brush is silent.
    std::vector<Pcm> loops{tone(600, 60), tone(600, 30), tone(600, 15)};

    [[nodiscard]] content::ArchiveWriter toArchive() const {
        content::ArchiveWriter archive;
        juce::StringArray descriptions;
        for (std::size_t k = 0; k < keySets.size(); ++k) {
            if (keySets[k].empty())
                continue;
            const juce::String path = "set" + juce::String(k);
            archive.add(path + (packed ? "_01.qpx" : "_01.wav"),
                        packed ? content::encodePackedPcm(keySets[k]) : content::encodeWav(keySets[k]));
            descriptions.add(R"({"path": ")" + path + R"(", "midi_key": )" + juce::String(k) +
                             R"(, "overlap": 1, "qspcm": )" + (packed ? "true}" : "false}"));
        }
        for (std::size_t i = 0; i < loops.size(); ++i)
            archive.add("brush_" + juce::String(i + 1).paddedLeft('0', 2) + ".wav", content::encodeWav(loops[i]));
        archive.addText("instrument.json",
                        R"({"rivlonloop": "brush", "keysets": [)" + descriptions.joinIntoString(", ") + "]}");
        return archive;
    }

    /// Writes it where an engine that is given `dataFolder` looks for it. "Bodhran.qsa" is instrument 0.
    juce::File install(const juce::File& dataFolder, const juce::String& archiveName = "Bodhran.qsa") const {
        const auto file =
            AppDataFolder::getProductFolder(product::name, dataFolder).getChildFile("appdata/" + archiveName);
        toArchive().writeTo(file);
        return file;
    }
};

} // namespace vispel::test
