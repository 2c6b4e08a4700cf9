#pragma once

#include "content/sound/instruments/Signal.h"

namespace vispel::content {

/// The full linear convolution of two signals; empty if either is.
[[nodiscard]] Signal convolved(const Signal& first, const Signal& second);

} // namespace vispel::content
