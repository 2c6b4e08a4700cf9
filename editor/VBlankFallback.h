#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace vispel {

/// JUCE's Windows windows hand their pending repaints to the system only on a vertical blank. Where the system never
/// reports one (Wine's stands in with a stub that always fails), a window draws once and never again. Until a window
/// has had its first vertical blank, this hands its repaints over instead, so that where vertical blanks do come,
/// JUCE keeps its own timing. Message thread only.
class VBlankFallback {
public:
    VBlankFallback() = default;
    ~VBlankFallback();

    /// Call about once a frame. Only opaque windows are served: drawing the translucent shadows around a window at
    /// once would cost several times as much, and they have nothing on them that changes.
    void flushWindowsWithoutVBlank();

private:
    /// Listens to one window until its first vertical blank.
    struct Watch final : juce::ComponentPeer::VBlankListener {
        explicit Watch(juce::ComponentPeer& watched) : peer(watched) { peer.addVBlankListener(this); }
        void onVBlank() override { hasHadVBlank = true; }
        void stopListening() noexcept;

        juce::ComponentPeer& peer;
        bool hasHadVBlank = false, isListening = true;
    };

    [[nodiscard]] Watch& watchFor(juce::ComponentPeer& peer);
    void forgetClosedWindows();
    [[nodiscard]] static bool isOpen(const Watch& watch, juce::uint32 peerId) noexcept;

    /// By the window's unique ID, since a new window may take the place in memory of one that has closed.
    std::map<juce::uint32, std::unique_ptr<Watch>> watches;

    JUCE_DECLARE_NON_COPYABLE(VBlankFallback)
};

} // namespace vispel
