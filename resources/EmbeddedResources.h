#pragma once

#include <cstdint>
#include <span>

namespace vispel {

/// A compiled-in file, and the name that the window gives what it holds.
struct LabelledResource {
    const char* resource;
    const char* label;
};

/// The files that are compiled into the plug-in: nine room responses, six reverb characters and the icon.
struct EmbeddedResources {
    /// The bytes of a file, which is named with an underscore for its dot ("Studio_wav"). They last as long as the
    /// plug-in is loaded. Empty for any other name, or none. Any thread; allocates nothing.
    [[nodiscard]] static std::span<const std::uint8_t> getNamedResource(const char* name) noexcept;
};

} // namespace vispel
