#pragma once

#include "engine/storage/ByteReader.h"

#include <string>
#include <string_view>

namespace vispel::test {

[[nodiscard]] inline juce::MemoryBlock toBlock(std::string_view text) {
    return {text.data(), text.size()};
}

[[nodiscard]] inline std::string toText(Bytes bytes) {
    return {bytes.begin(), bytes.end()};
}

/// A copy with one field overwritten. The field's type is spelled out, as in `patched<std::uint16_t>(data, 12, 0)`.
template <typename Number>
[[nodiscard]] juce::MemoryBlock patched(juce::MemoryBlock data, int offset, std::type_identity_t<Number> value) {
    data.copyFrom(&value, offset, sizeof value);
    return data;
}

/// A copy that is cut short, or filled up with zeros.
[[nodiscard]] inline juce::MemoryBlock resized(juce::MemoryBlock data, std::size_t size) {
    data.setSize(size, true);
    return data;
}

} // namespace vispel::test
