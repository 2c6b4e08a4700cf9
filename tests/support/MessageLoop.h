#pragma once

#include <juce_events/juce_events.h>

namespace vispel::test {

/// Delivers messages and timer ticks for a while.
inline void runMessageLoop(int milliseconds) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/// Delivers messages until `condition` holds. The limit is generous, since it only ends a test that has failed.
template <typename Condition>
[[nodiscard]] bool runMessageLoopUntil(Condition condition) {
    constexpr int stepMs = 2, limitMs = 20000;
    for (int waitedMs = 0; !condition() && waitedMs < limitMs; waitedMs += stepMs)
        runMessageLoop(stepMs);
    return condition();
}

} // namespace vispel::test
