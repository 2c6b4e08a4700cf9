#pragma once

#include "engine/sequencer/EventRecord.h"

#include <optional>
#include <vector>

namespace vispel {

/// The stroke records of one block, at sample offsets, and whether the blocks before it left the brush on the drum.
/// Only the constructor allocates.
class BrushRecords {
public:
    BrushRecords();

    /// In time order. The pattern's own strokes go here first.
    std::vector<EventRecord> records;

    /// Up to the last `settle`.
    [[nodiscard]] bool isBrushDown() const noexcept { return soundingVelocity.has_value(); }
    [[nodiscard]] bool hasStart() const noexcept;
    [[nodiscard]] bool hasStartBy(int sampleOffset) const noexcept;

    /// Each goes in front of whatever is at that sample already.
    void addStart(int sampleOffset, float velocity) noexcept;
    void addEnd(int sampleOffset) noexcept;
    void addSilentEnd(int sampleOffset) noexcept;

    /// Pairs the ends with their starts. The end of a stroke that never started, or was cut short, is not to be heard.
    void settle() noexcept;
    /// After `settle`: stops the brush within the block's first sample.
    void addSilentStop() noexcept;

private:
    void insert(EventRecord record) noexcept;

    std::optional<float> soundingVelocity;
};

} // namespace vispel
