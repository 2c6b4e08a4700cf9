#pragma once

#include "editor/sequencer/EditModeProvider.h"
#include "engine/storage/ByteReader.h"

namespace vispel {

/// Which of a slot's event lists the lower view edits. The numbers are stored.
enum class ViewMode { strokes = 0, firstOneShots = 1, secondOneShots = 2 };

/// The state of the tool bar.
struct ToolSettings {
    EditMode tool = EditMode::drag;
    bool horizontalDragging = true, snapToGrid = false, verticalDragging = true, fine = false;

    bool operator==(const ToolSettings&) const = default;
};

/// What the sequencer page remembers of itself. The engine keeps it, as bytes, with the host's state.
struct PageViewSettings {
    ToolSettings tools;
    ViewMode viewMode = ViewMode::strokes;
    int gridRow = 1;

    /// Seven int32 values.
    [[nodiscard]] juce::MemoryBlock toData() const;

    /// These settings with the stored ones laid over them. Data that is short changes nothing, and a value that is
    /// out of range leaves its setting as it is.
    [[nodiscard]] PageViewSettings overlaidWith(Bytes data) const;

    bool operator==(const PageViewSettings&) const = default;
};

} // namespace vispel
