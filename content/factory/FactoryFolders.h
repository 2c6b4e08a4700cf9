#pragma once

#include "content/factory/FactoryPreset.h"
#include "content/factory/SequenceNotation.h"

namespace vispel::content {

/// Replaces "Factory Sequences" and "Factory Presets" in `productFolder`, with whatever an earlier build left in them.
/// Throws `std::runtime_error` at a preset that the plug-in could not show as it is written, or a failed write.
void writeFactoryFolders(const juce::File& productFolder, std::span<const FactorySequence> sequences,
                         std::span<const PresetCategory> presetCategories);

} // namespace vispel::content
