#include "benchmarks/Costs.h"
#include "benchmarks/FullLoad.h"

#include <iostream>

namespace {

/// JUCE's hosting would report every instance that it makes.
struct QuietLog final : juce::Logger {
    QuietLog() { setCurrentLogger(this); }
    ~QuietLog() override { setCurrentLogger(nullptr); }
    void logMessage(const juce::String&) override {}
};

} // namespace

int main(int argc, char** argv) try {
    using namespace vispel;
    const juce::ArgumentList arguments(argc, argv);
    if (arguments.size() != 2)
        throw std::invalid_argument("usage: vispel-bench VISPEL_VST2 YARDSTICK_VST2");
    const auto plugin = arguments[0].resolveAsFile(), yardstick = arguments[1].resolveAsFile();

    // A window on a display without a window manager raises X errors, which JUCE catches only in an application.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI juce;
    QuietLog log;

    bench::reportInstanceCost(plugin);
    bench::verifyFullLoad(host::HostedPlugin(plugin));
    bench::reportBlockCost(plugin, yardstick, 512, 1.5);
    bench::reportBlockCost(plugin, yardstick, 64, 2.5);
    bench::reportTinyBlockCost(plugin, 1, 8);
    bench::reportUnevenBlockCost(plugin, yardstick);
    bench::reportWindowCost();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
