#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace vispel {

/// JUCE's Windows windows hand their pending repaints to the system only on a vertical blank. Where the system reports
/// none (Wine's stands in with a stub that always fails), or stops reporting them (a window moved to a remote or
/// virtual display), a window would draw once and never again. Whenever the window that a component is on has gone
/// about 100 ms without a vertical blank, this hands its repaints over instead, so that where vertical blanks come,
/// JUCE keeps its own timing. Other windows, such as those of other instances in the same process, are left to their
/// own. Message thread only.
class VBlankFallback final : private juce::ComponentPeer::VBlankListener {
public:
    /// How long a window may go without a vertical blank before it is served.
    static constexpr juce::uint32 patienceMs = 100;

    /// Serves whichever window `shown` is on at the time.
    explicit VBlankFallback(juce::Component& shown) noexcept : component(shown) {}
    ~VBlankFallback() override;

    /// Call about once a frame, with the time from `juce::Time::getMillisecondCounter`, and as the last thing the
    /// caller does: on Windows, handing the repaints over may deliver messages, and one of them may close the window
    /// and delete the component with this.
    void flushUnlessVBlanksCome(juce::uint32 nowMs);

private:
    void onVBlank() override { ++vBlanks; }
    void watch(juce::ComponentPeer* peer);
    [[nodiscard]] bool isWatchingAnOpenWindow() const noexcept;

    juce::Component& component;

    /// With its unique ID, since a new window may take the place in memory of one that has closed.
    juce::ComponentPeer* watched = nullptr;
    juce::uint32 watchedId = 0;

    juce::uint32 vBlanks = 0, vBlanksSeen = 0;
    std::optional<juce::uint32> lastVBlankMs; ///< When a flush last found a new one; none yet on this window.

    JUCE_DECLARE_NON_COPYABLE(VBlankFallback)
};

} // namespace vispel
