#include "editor/VBlankFallback.h"

#include <vector>

namespace vispel {

VBlankFallback::~VBlankFallback() {
    for (const auto& [peerId, watch] : watches)
        if (watch->isListening && isOpen(*watch, peerId))
            watch->stopListening();
}

void VBlankFallback::flushWindowsWithoutVBlank() {
    forgetClosedWindows();

    // Painting may deliver messages, and those may close windows, so the list is taken first and checked as it goes.
    std::vector<std::pair<juce::ComponentPeer*, juce::uint32>> opaqueWindows;
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer(i); peer->getComponent().isOpaque())
            opaqueWindows.emplace_back(peer, peer->getUniqueID());

    for (const auto& [peer, peerId] : opaqueWindows) {
        if (!juce::ComponentPeer::isValidPeer(peer) || peer->getUniqueID() != peerId)
            continue;
        if (Watch& watch = watchFor(*peer); !watch.hasHadVBlank)
            peer->performAnyPendingRepaintsNow();
        else if (watch.isListening)
            watch.stopListening(); // Not from within its own call: the peer is walking its listeners then.
    }
}

VBlankFallback::Watch& VBlankFallback::watchFor(juce::ComponentPeer& peer) {
    auto& watch = watches[peer.getUniqueID()];
    if (watch == nullptr)
        watch = std::make_unique<Watch>(peer);
    return *watch;
}

void VBlankFallback::forgetClosedWindows() {
    std::erase_if(watches, [](const auto& entry) { return !isOpen(*entry.second, entry.first); });
}

bool VBlankFallback::isOpen(const Watch& watch, juce::uint32 peerId) noexcept {
    return juce::ComponentPeer::isValidPeer(&watch.peer) && watch.peer.getUniqueID() == peerId;
}

void VBlankFallback::Watch::stopListening() noexcept {
    peer.removeVBlankListener(this);
    isListening = false;
}

} // namespace vispel
