#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace vispel::content {

/// Stops the build at a mistake in the factory's sources.
inline void require(bool condition, const juce::String& complaint) {
    if (!condition)
        throw std::runtime_error(complaint.toStdString());
}

} // namespace vispel::content
