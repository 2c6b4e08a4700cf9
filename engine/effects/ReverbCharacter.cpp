/*
 * Turns the stored floats of a reverb character into its settings. `load` picks the resource by
 * index and `read` decodes it, first bringing the values into 0..1 and then taking each field from
 * its row. The rows are found by number alone, so the stored order must follow `ReverbParameter`.
 */
#include "engine/effects/ReverbCharacter.h"

#include "engine/effects/reverb/ReverbParameterTable.h"
#include "resources/EmbeddedResources.h"

#include <algorithm>
#include <cmath>

namespace vispel {
namespace {

// Holds a value for each row from construction on, so the lookups need no check for short or bad
// data.
class StoredValues {
public:
    explicit StoredValues(Bytes bytes) noexcept {
        ByteReader reader{bytes};
        for (float& value : values) {
            const float stored = reader.read<float>().value_or(0.0f);
            // Comparing a NaN gives false, so it ends as 0; 1.7 becomes 1 and -0.2 becomes 0.
            value = stored > 0 ? std::min(stored, 1.0f) : 0;
        }
    }

    [[nodiscard]] float normalised(ReverbParameter row) const noexcept { return values[static_cast<std::size_t>(row)]; }

    [[nodiscard]] float mapped(ReverbParameter row) const noexcept {
        return ParameterRangeMap{ReverbParameterTable[static_cast<std::size_t>(row)]}.toValue(normalised(row));
    }

    // Exactly 0.5 is off, and so is a missing value.
    [[nodiscard]] bool isOn(ReverbParameter row) const noexcept { return normalised(row) > 0.5f; }

    [[nodiscard]] EqualizerBand::Type bandType(ReverbParameter row) const noexcept {
        // Rounded, because a cast alone would turn a mapped 2.9999 into 2.
        return static_cast<EqualizerBand::Type>(std::lrint(mapped(row)));
    }

private:
    std::array<float, ReverbParameterTable.size()> values{};
};

} // namespace

ReverbCharacter ReverbCharacter::read(Bytes stored) noexcept {
    using Row = ReverbParameter;
    const StoredValues values{stored};
    // The `reverbType` cast drops any fraction, unlike `bandType`, which rounds.
    return {
        .preDelayMs = values.mapped(Row::preDelay),
        .preEq = {.type = values.bandType(Row::preEqType),
                  .frequencyHz = values.mapped(Row::preEqFrequency),
                  .q = values.mapped(Row::preEqQ),
                  .gainDb = values.mapped(Row::preEqGain),
                  .bypass = values.isOn(Row::preEqBypass)},
        .postEq = {.type = values.bandType(Row::postEqType),
                   .frequencyHz = values.mapped(Row::postEqFrequency),
                   .q = values.mapped(Row::postEqQ),
                   .gainDb = values.mapped(Row::postEqGain),
                   .bypass = values.isOn(Row::postEqBypass)},
        .dampingHz = values.mapped(Row::damping),
        .modRateHz = values.mapped(Row::modRate),
        .diffusion = values.normalised(Row::diffusion),
        .spread = values.normalised(Row::spread),
        .modDepth = values.normalised(Row::modDepth),
        .earlyLateMix = values.normalised(Row::earlyLateMix),
        .reverbType = static_cast<std::size_t>(values.mapped(Row::reverbType)),
    };
}

ReverbCharacter ReverbCharacter::load(int index) noexcept {
    // Both -1 and 6 end at row 0, as the six rows run from 0 to 5.
    const std::size_t row = juce::isPositiveAndBelow(index, count) ? static_cast<std::size_t>(index) : 0;
    return read(EmbeddedResources::getNamedResource(ReverbCharacterTable[row].resource));
}

} // namespace vispel
