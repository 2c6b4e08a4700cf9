/*
 * Reads the clocks, picks quantiles and prints aligned figures for the benchmarks.
 */
#include "benchmarks/Measuring.h"

#include <algorithm>
#include <cstdio>

namespace vispel::bench {

double secondsOn(Clock clock) {
    timespec time{};
    clock_gettime(static_cast<clockid_t>(clock), &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double quantile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    // Rounds down, so 200 values at 0.5 give index 100, the upper of the middle two. Needs at
    // least one value and a share below 1.
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size()))];
}

double median(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

void printHeading(std::string_view text) {
    std::printf("\n%.*s\n", static_cast<int>(text.size()), text.data());
}

void printFigure(const char* name, double value, const char* unit) {
    std::printf("  %-44s %7.2f %s\n", name, value, unit);
}

void printFigure(const char* name, double value, const char* unit, double limit) {
    // A value equal to its limit counts as missed, and a miss is only printed.
    std::printf("  %-44s %7.2f %-14s limit %-4g %s\n", name, value, unit, limit, value < limit ? "met" : "MISSED");
}

} // namespace vispel::bench
