// A host cannot tell when a plug-in has finished painting, so this opens the window of a processor that is linked in.

#include "benchmarks/Costs.h"
#include "benchmarks/Measuring.h"
#include "engine/RivlonAudioProcessor.h"

namespace juce {
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages); // JUCE has it in no header.
}

namespace vispel::bench {
namespace {

constexpr int rounds = 7;

void showAndPaint(juce::Component& window) {
    window.addToDesktop(0);
    window.setVisible(true);
    window.getPeer()->performAnyPendingRepaintsNow();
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
    constexpr int settlingMs = 300, idleMs = 1000;
    idleFor(settlingMs);
    return 100 * secondsFor(Clock::process, [] { idleFor(idleMs); }) / (idleMs / 1000.0);
}

/// JUCE wakes two threads for any window, at the screen's rate. Where waking is dear, as in a virtual machine, that
/// is most of the cost.
double idlePercentWithEmptyWindow() {
    juce::Component window;
    window.setSize(100, 100);
    showAndPaint(window);
    return idlePercentOfCore();
}

} // namespace

void reportWindowCost() {
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        throw std::runtime_error("There is no display to open the window on");

    RivlonAudioProcessor processor;
    std::vector<double> openingSeconds, idlePercent, emptyPercent;
    for (int round = 0; round < rounds; ++round) {
        std::unique_ptr<juce::AudioProcessorEditor> window;
        openingSeconds.push_back(secondsFor(Clock::wall, [&] {
            window.reset(processor.createEditorIfNeeded());
            showAndPaint(*window);
        }));
        idlePercent.push_back(idlePercentOfCore());
        window.reset();
        emptyPercent.push_back(idlePercentWithEmptyWindow());
    }

    printHeading("The window");
    printFigure("Opened and painted, the first time", 1000 * openingSeconds.front(), "ms", 150);
    printFigure("Opened and painted, as a rule", 1000 * median(openingSeconds), "ms", 150);
    printFigure("The whole process with nothing playing", median(idlePercent), "% of a core");
    printFigure("  with an empty window instead", median(emptyPercent), "% of a core");
    printFigure("  what ours adds to that", median(idlePercent) - median(emptyPercent), "% of a core", 2);
}

} // namespace vispel::bench
