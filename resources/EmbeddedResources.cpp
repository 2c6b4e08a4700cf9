#include "resources/EmbeddedResources.h"

#include <ResourceData.h>
#include <algorithm>
#include <string_view>

namespace vispel {

std::span<const std::uint8_t> EmbeddedResources::getNamedResource(const char* name) noexcept {
    // The generated lookup goes by a hash alone, which other names share.
    const std::span names{ResourceData::namedResourceList, ResourceData::namedResourceListSize};
    if (name == nullptr || std::find(names.begin(), names.end(), std::string_view{name}) == names.end())
        return {};

    int size = 0;
    const char* data = ResourceData::getNamedResource(name, size);
    return {reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)};
}

} // namespace vispel
