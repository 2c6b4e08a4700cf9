#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace vispel {

enum class ParameterKind { continuous, choice, toggle };

/// One row of a parameter table.
struct ParameterRow {
    /// A float in a continuous row, a whole number in the others.
    using Cell = std::variant<float, std::int32_t>;

    int index = 0;
    ParameterKind kind = ParameterKind::continuous;
    Cell minimum = 0.0f, maximum = 1.0f, defaultValue = 0.0f;
    std::string_view name{}, unit{}, description{};
    std::span<const std::string_view> choices{};
};

/// Converts between the values of a row and their normalised form, 0..1. It neither clamps nor rounds.
class ParameterRangeMap {
public:
    constexpr explicit ParameterRangeMap(const ParameterRow& row) noexcept
        : minimum(storedValue(row.minimum)), maximum(storedValue(row.maximum)) {}

    [[nodiscard]] constexpr float toValue(float normalised) const noexcept {
        return minimum + normalised * (maximum - minimum);
    }

    [[nodiscard]] constexpr float toNormalised(float value) const noexcept {
        return (value - minimum) / (maximum - minimum);
    }

    [[nodiscard]] static constexpr float storedValue(const ParameterRow::Cell& cell) noexcept {
        return std::visit([](auto number) { return static_cast<float>(number); }, cell);
    }

private:
    float minimum, maximum;
};

} // namespace vispel
