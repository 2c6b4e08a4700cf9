#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <thread>

namespace vispel::test {

/// Runs `step` over and over on a thread of its own, for as long as this object lives.
class RepeatingThread {
public:
    explicit RepeatingThread(std::function<void(int turn)> step)
        : thread([this, repeated = std::move(step)](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  repeated(turns);
                  ++turns;
                  juce::Thread::sleep(1);
              }
          }) {}

    [[nodiscard]] int turnsTaken() const { return turns; }

private:
    std::atomic<int> turns{0};
    std::jthread thread;
};

} // namespace vispel::test
