// A host cannot tell when a plug-in has finished painting, so this opens the window of a processor that is linked in.

#include "benchmarks/Costs.h"
#include "benchmarks/Measuring.h"
#include "engine/RivlonAudioProcessor.h"

namespace juce {
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages); // JUCE has it in no header.
}

namespace vispel::bench {
namespace {

std::unique_ptr<juce::AudioProcessorEditor> openAndPaint(juce::AudioProcessor& processor) {
    std::unique_ptr<juce::AudioProcessorEditor> window(processor.createEditorIfNeeded());
    window->addToDesktop(0);
    window->setVisible(true);
    window->getPeer()->performAnyPendingRepaintsNow();
    return window;
}

/// Lets time pass in the message loop's own way. `runDispatchLoopUntil` polls, which would be counted too.
void idleFor(int milliseconds) {
    bool over = false;
    juce::Timer::callAfterDelay(milliseconds, [&over] { over = true; });
    while (!over)
        juce::dispatchNextMessageOnSystemQueue(false);
}

/// Of all threads, once things have settled.
double idlePercentOfCore() {
    constexpr int settlingMs = 1000, idleMs = 5000;
    idleFor(settlingMs);
    return 100 * secondsFor(Clock::process, [] { idleFor(idleMs); }) / (idleMs / 1000.0);
}

} // namespace

void reportWindowCost() {
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        throw std::runtime_error("There is no display to open the window on");

    RivlonAudioProcessor processor;
    const double closedPercent = idlePercentOfCore();
    std::unique_ptr<juce::AudioProcessorEditor> window;
    const double openSeconds = secondsFor(Clock::wall, [&] { window = openAndPaint(processor); });

    printHeading("The window");
    printFigure("Opened and painted for the first time", 1000 * openSeconds, "ms", 150);
    printFigure("With nothing playing", idlePercentOfCore() - closedPercent, "% of a core", 2);
    printFigure("  on top of JUCE's threads with no window", closedPercent, "% of a core");
}

} // namespace vispel::bench
