/*
 * Builds stored forms as raw bytes, word by word or from a structure's own writeToData, and makes
 * damaged copies of them for tests.
 */
#pragma once

#include "engine/storage/ByteReader.h"

#include <limits>
#include <variant>

namespace vispel::test {

inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
inline constexpr float infinity = std::numeric_limits<float>::infinity();

using Word = std::variant<std::int32_t, float>;

/// A stored form spelled out word by word.
inline juce::MemoryBlock formOf(std::initializer_list<Word> words) {
    juce::MemoryBlock form;
    for (const Word& word : words)
        std::visit([&form](auto value) { form.append(&value, sizeof value); }, word);
    return form;
}

// The index counts words of four bytes, so index 2 overwrites bytes 8 to 11 and the form keeps its
// size.
inline juce::MemoryBlock withWord(juce::MemoryBlock form, std::size_t index, Word word) {
    form.copyFrom(formOf({word}).getData(), static_cast<int>(4 * index), 4);
    return form;
}

// The size must not exceed the form's, since that many bytes are copied from it.
inline juce::MemoryBlock cutTo(const juce::MemoryBlock& form, std::size_t size) {
    return {form.getData(), size};
}

template <typename Structure>
juce::MemoryBlock savedForm(const Structure& structure) {
    juce::MemoryBlock form;
    structure.writeToData(form);
    return form;
}

} // namespace vispel::test
