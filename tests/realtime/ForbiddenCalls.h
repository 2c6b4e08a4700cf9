#pragma once

#include <functional>

namespace vispel::test {

/// Runs `work`, and names the first function it called on this thread that allocates, frees, waits or prints;
/// or gives null. To see who made the call, break on `reportForbiddenCall`.
[[nodiscard]] const char* firstForbiddenCallIn(const std::function<void()>& work);

} // namespace vispel::test
