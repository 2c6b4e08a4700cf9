#pragma once

#include "engine/effects/reverb/EqualizerBand.h"
#include "engine/storage/ByteReader.h"
#include "resources/EmbeddedResources.h"

#include <array>

namespace vispel {

/// Each character's compiled-in form, by character index, which states store.
inline constexpr auto ReverbCharacterTable = std::to_array<LabelledResource>({
    {"normal_rvx", "Classic Hall"},
    {"bright_rvx", "Bright Night"},
    {"cold_rvx", "Concrete House"},
    {"warm_rvx", "Wood cube"},
    {"dark_rvx", "Damping Walls"},
    {"boomy_rvx", "Container box"},
});

/// Everything that sets the reverb's sound, except its decay time. Any thread may read one; nothing here allocates.
struct ReverbCharacter {
    static constexpr int count = static_cast<int>(ReverbCharacterTable.size());

    /// The stored form is one float, 0..1, for each row of `ReverbParameterTable`. A value that is missing or not a
    /// number counts as 0, and one outside the range as the nearer end.
    [[nodiscard]] static ReverbCharacter read(Bytes stored) noexcept;

    /// One of the compiled-in characters; an index outside the table means character 0.
    [[nodiscard]] static ReverbCharacter load(int index) noexcept;

    float preDelayMs = 0;
    EqualizerBand::Settings preEq, postEq;
    float dampingHz = 0, modRateHz = 0;
    float diffusion = 0, spread = 0, modDepth = 0, earlyLateMix = 0; // 0..1
    std::size_t reverbType = 0;
};

} // namespace vispel
