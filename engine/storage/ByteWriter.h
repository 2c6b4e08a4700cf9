#pragma once

#include "engine/storage/ByteReader.h"

namespace vispel {

/// Appends little-endian fields to a block, which always ends at the last byte written.
class ByteWriter {
public:
    explicit ByteWriter(juce::MemoryBlock& destination) noexcept : block(destination) {}

    /// The stored type is always spelled out, as in `write<std::int32_t>(index)`.
    template <typename Number>
    void write(std::type_identity_t<Number> value) {
        static_assert(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>);
        writeBytes(asBytes(&value, sizeof value));
    }

    void writeBytes(Bytes bytes);
    /// An int32 byte count, then the bytes.
    void writeCountedBytes(Bytes bytes);
    void writeZeros(std::size_t count);

private:
    juce::MemoryBlock& block;
};

} // namespace vispel
