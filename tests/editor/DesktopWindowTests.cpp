#include "tests/editor/OpenWindow.h"
#include "tests/support/MessageLoop.h"

namespace vispel {
namespace {

using namespace test;

/// A corner of the window that counts how often it is drawn.
struct PaintCounter final : juce::Component {
    void paint(juce::Graphics&) override { ++paints; }
    int paints = 0;
};

/// The window as a host shows it: on the desktop, drawn by the system when it asks to be.
struct WindowOnTheDesktop : OpenWindow {
    WindowOnTheDesktop() {
        window->addAndMakeVisible(corner);
        corner.setBounds(0, 0, 16, 16);
        window->addToDesktop(0);
        window->setVisible(true);
    }

    PaintCounter corner;
};

TEST_F(WindowOnTheDesktop, DrawsAgainEachTimeAPartOfItAsksTo) {
    ASSERT_TRUE(runMessageLoopUntil([&] { return corner.paints > 0; })) << "It was never drawn at all";
    for (int request = 0; request < 3; ++request) {
        const int paintsBefore = corner.paints;
        corner.repaint();
        EXPECT_TRUE(runMessageLoopUntil([&] { return corner.paints > paintsBefore; })) << "request " << request;
    }
}

} // namespace
} // namespace vispel
