#include <gmock/gmock.h>
#include <juce_events/juce_events.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Opening a window on a display without a window manager raises X errors, which JUCE catches only in an
    // application.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI juce; // The tests run on the message thread.
    return RUN_ALL_TESTS();
}
