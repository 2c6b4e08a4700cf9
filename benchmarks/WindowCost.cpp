// A host cannot tell when a plug-in has finished painting, so this opens the window of a processor that is linked in.

#include "benchmarks/Costs.h"
#include "benchmarks/Measuring.h"
#include "engine/RivlonAudioProcessor.h"

namespace vispel::bench {
namespace {

std::unique_ptr<juce::AudioProcessorEditor> openAndPaint(juce::AudioProcessor& processor) {
    std::unique_ptr<juce::AudioProcessorEditor> window(processor.createEditorIfNeeded());
    window->addToDesktop(0);
    window->setVisible(true);
    window->getPeer()->performAnyPendingRepaintsNow();
    return window;
}

/// Of all threads, once the window has settled.
double idleShareOfCore() {
    constexpr int settlingMs = 1000, idleMs = 5000;
    auto& messages = *juce::MessageManager::getInstance();
    messages.runDispatchLoopUntil(settlingMs);

    // A loop that is run for a set time polls, which would be counted too.
    juce::Timer::callAfterDelay(idleMs, [&messages] { messages.stopDispatchLoop(); });
    return secondsFor(Clock::process, [&messages] { messages.runDispatchLoop(); }) * 1000 / idleMs;
}

} // namespace

void reportWindowCost() {
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        throw std::runtime_error("There is no display to open the window on");

    RivlonAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> window;
    const double openSeconds = secondsFor(Clock::wall, [&] { window = openAndPaint(processor); });

    printHeading("The window");
    printFigure("Opened and painted for the first time", 1000 * openSeconds, "ms", 150);
    printFigure("With nothing playing", 100 * idleShareOfCore(), "% of a core", 2);
}

} // namespace vispel::bench
