/*
 * Times work on a chosen clock, and declares the statistics and printing for its figures.
 */
#pragma once

#include <ctime>
#include <string_view>
#include <vector>

namespace vispel::bench {

inline constexpr double sampleRateHz = 48000;

// The values are the system's clock ids, which secondsOn casts back. The thread clock leaves out
// waiting and other threads, the process clock adds up all threads.
enum class Clock : clockid_t {
    wall = CLOCK_MONOTONIC,
    thread = CLOCK_THREAD_CPUTIME_ID,
    process = CLOCK_PROCESS_CPUTIME_ID,
};

[[nodiscard]] double secondsOn(Clock clock);

template <typename Work>
[[nodiscard]] double secondsFor(Clock clock, Work work) {
    const double start = secondsOn(clock);
    work();
    return secondsOn(clock) - start;
}

/// The value that `share` of the others stay below.
[[nodiscard]] double quantile(std::vector<double> values, double share);
[[nodiscard]] double median(std::vector<double> values);

void printHeading(std::string_view text);
void printFigure(const char* name, double value, const char* unit);
void printFigure(const char* name, double value, const char* unit, double limit);

} // namespace vispel::bench
