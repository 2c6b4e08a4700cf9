#pragma once

#include "content/packing/ArchiveWriter.h"
#include "content/sound/instruments/InstrumentSamples.h"

namespace vispel::content {

/// The samples under the names that the engine looks for, with the description that ties them to its key sets.
[[nodiscard]] ArchiveWriter archiveOf(const InstrumentSamples& samples);

} // namespace vispel::content
