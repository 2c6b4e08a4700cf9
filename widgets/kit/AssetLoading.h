#pragma once

#include "engine/storage/ByteReader.h"

#include <juce_graphics/juce_graphics.h>

namespace vispel {

class AssetArchive;

/// The null image unless the bytes are an undamaged PNG.
[[nodiscard]] juce::Image decodeImage(Bytes png);

/// The default font unless the bytes are an undamaged TrueType or OpenType font. Message thread only.
[[nodiscard]] juce::Font decodeFont(Bytes font);

/// The null image when the entry is missing or damaged. The archive keeps no copy of the bytes.
[[nodiscard]] juce::Image loadImageFromArchive(AssetArchive&, const char* name);

/// The default font when the entry is missing or damaged. The bytes stay in the archive's cache.
[[nodiscard]] juce::Font loadFontFromArchive(AssetArchive&, const char* name);

} // namespace vispel
