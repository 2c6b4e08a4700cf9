#pragma once

#include <juce_core/juce_core.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace vispel {

static_assert(std::endian::native == std::endian::little, "The stored formats are read and written in place");

/// A view of bytes that someone else owns.
using Bytes = std::span<const std::uint8_t>;

[[nodiscard]] inline Bytes asBytes(const void* data, std::size_t size) noexcept {
    return data == nullptr ? Bytes{} : Bytes{static_cast<const std::uint8_t*>(data), size};
}

[[nodiscard]] inline Bytes asBytes(const juce::MemoryBlock& block) noexcept {
    return asBytes(block.getData(), block.getSize());
}

/// The 32-bit value of a four-character code, with its first character in the most significant byte.
[[nodiscard]] constexpr std::uint32_t fourCharacterCode(const char (&code)[5]) noexcept {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(code[i]);
    return value;
}

/// The one door for bytes from a file or a host: little-endian, and never outside its data.
/// A read that does not fit gives nothing and leaves the position where it was.
class ByteReader {
public:
    explicit ByteReader(Bytes source) noexcept : rest(source) {}

    [[nodiscard]] Bytes remaining() const noexcept { return rest; }
    [[nodiscard]] bool atEnd() const noexcept { return rest.empty(); }

    [[nodiscard]] std::optional<Bytes> readBytes(std::size_t count) noexcept {
        if (count > rest.size())
            return std::nullopt;
        const Bytes taken = rest.first(count);
        rest = rest.subspan(count);
        return taken;
    }

    /// A float comes back as it was stored, which may be infinite or not a number.
    template <typename Number>
    [[nodiscard]] std::optional<Number> read() noexcept {
        static_assert(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>);
        const auto bytes = readBytes(sizeof(Number));
        return bytes ? std::optional{juce::readUnaligned<Number>(bytes->data())} : std::nullopt;
    }

    /// An int32 byte count, then that many bytes. A negative count does not fit.
    [[nodiscard]] std::optional<Bytes> readCountedBytes() noexcept {
        ByteReader ahead = *this;
        const auto count = ahead.read<std::int32_t>();
        const auto bytes = count && *count >= 0 ? ahead.readBytes(static_cast<std::size_t>(*count)) : std::nullopt;
        if (bytes)
            *this = ahead;
        return bytes;
    }

    /// Moves on by `count` bytes, or to the end if there are fewer.
    void skip(std::size_t count) noexcept { rest = rest.subspan(std::min(count, rest.size())); }

private:
    Bytes rest;
};

} // namespace vispel
