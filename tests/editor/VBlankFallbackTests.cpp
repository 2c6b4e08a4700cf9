#include "editor/VBlankFallback.h"
#include "tests/editor/OpenWindow.h"

#include <functional>

namespace vispel {
namespace {

using namespace test;

/// A window of the system's that counts how often its repaints are handed over, and has vertical blanks on request.
class CountingPeer final : public juce::ComponentPeer {
public:
    CountingPeer(juce::Component& shown, int styleFlags) : ComponentPeer(shown, styleFlags) {}

    void vBlank() {
        vBlankListeners.call([](auto& listener) { listener.onVBlank(); });
    }

    int flushes = 0;
    std::function<void()> whileFlushing; ///< As messages that the system delivers meanwhile would.

    void performAnyPendingRepaintsNow() override {
        ++flushes;
        if (whileFlushing)
            whileFlushing();
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    void setBounds(const juce::Rectangle<int>& area, bool) override { bounds = area; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal(juce::Point<float> point) override {
        return point + bounds.getPosition().toFloat();
    }
    juce::Point<float> globalToLocal(juce::Point<float> point) override {
        return point - bounds.getPosition().toFloat();
    }
    using ComponentPeer::globalToLocal, ComponentPeer::localToGlobal;
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    bool contains(juce::Point<int> point, bool) const override { return bounds.withZeroOrigin().contains(point); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return false; }
    void toFront(bool) override {}
    void toBehind(ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint(const juce::Rectangle<int>&) override {}
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {"Counting"}; }
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
};

/// The window that a host opens for a plug-in, or that another plug-in in the same host has.
class HostWindow final : public juce::Component {
public:
    HostWindow() {
        setOpaque(true); // As the format wrappers' windows are.
        setSize(1024, 540);
        addToDesktop(0);
        peer().flushes = 0; // JUCE's own, which draws a new window on Linux at once.
    }
    ~HostWindow() override { removeFromDesktop(); }

    [[nodiscard]] CountingPeer& peer() const { return dynamic_cast<CountingPeer&>(*getPeer()); }

private:
    juce::ComponentPeer* createNewPeer(int styleFlags, void*) override { return new CountingPeer(*this, styleFlags); }
};

/// The editor in a host's window, beside another plug-in's.
class EditorInAHostWindow : public OpenWindow {
protected:
    EditorInAHostWindow() { ours.addAndMakeVisible(*window); }

    HostWindow ours, anotherInstances;
};

TEST_F(EditorInAHostWindow, ServesItsOwnWindowAndNoOther) {
    tick(3);
    EXPECT_EQ(ours.peer().flushes, 3);
    EXPECT_EQ(anotherInstances.peer().flushes, 0);
}

TEST_F(EditorInAHostWindow, MayBeClosedByAMessageThatArrivesWhileItIsServed) {
    ours.peer().whileFlushing = [this] { window.reset(); };
    tick();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(ours.peer().flushes, 1);
    EXPECT_EQ(anotherInstances.peer().flushes, 0);
}

TEST(VBlankFallback, ServesAWindowOnlyWhileItGoesWithoutAVerticalBlank) {
    juce::Component shown;
    HostWindow window;
    window.addAndMakeVisible(shown);
    VBlankFallback fallback(shown);
    CountingPeer& peer = window.peer();

    struct Step {
        juce::uint32 atMs;
        bool vBlankBefore, served;
    };
    constexpr juce::uint32 patience = VBlankFallback::patienceMs;
    constexpr std::array steps{
        Step{1000, false, true},                 // It has had none yet.
        Step{1016, true, false},                 // From its first on, JUCE keeps its own timing,
        Step{1032, false, false},                // also between them,
        Step{1016 + patience - 1, false, false}, // up to the patience.
        Step{1016 + patience, false, true},      // Then they have stopped,
        Step{1300, false, true},                 // and it is served on each tick,
        Step{1316, true, false},                 // until they come back.
        Step{1316 + patience - 1, false, false},
        Step{1316 + patience, false, true},
    };
    for (int flushes = 0; const Step& step : steps) {
        if (step.vBlankBefore)
            peer.vBlank();
        fallback.flushUnlessVBlanksCome(step.atMs);
        flushes += step.served ? 1 : 0;
        EXPECT_EQ(peer.flushes, flushes) << "at " << step.atMs << " ms";
    }
}

TEST(VBlankFallback, FollowsItsComponentIntoAnotherWindow) {
    juce::Component shown;
    HostWindow first, second;
    first.addAndMakeVisible(shown);
    VBlankFallback fallback(shown);

    fallback.flushUnlessVBlanksCome(0);
    first.peer().vBlank();
    fallback.flushUnlessVBlanksCome(10);
    EXPECT_EQ(first.peer().flushes, 1);

    // The new window has had no vertical blank of its own, whatever the first one has.
    second.addAndMakeVisible(shown);
    first.peer().vBlank();
    fallback.flushUnlessVBlanksCome(20);
    EXPECT_EQ(second.peer().flushes, 1);
    EXPECT_EQ(first.peer().flushes, 1);
    second.peer().vBlank();
    fallback.flushUnlessVBlanksCome(30);
    EXPECT_EQ(second.peer().flushes, 1);
}

} // namespace
} // namespace vispel
