/*
 * Follows a component from window to window and counts vertical blanks there; while the count
 * stands still, the caller's regular calls flush the repaints.
 */
#include "editor/VBlankFallback.h"

namespace vispel {

VBlankFallback::~VBlankFallback() {
    if (isWatchingAnOpenWindow())
        watched->removeVBlankListener(this);
}

void VBlankFallback::flushUnlessVBlanksCome(juce::uint32 nowMs) {
    juce::ComponentPeer* const peer = component.getPeer();
    if (peer != watched || (peer != nullptr && peer->getUniqueID() != watchedId))
        watch(peer);
    if (peer == nullptr)
        return;

    if (vBlanks != vBlanksSeen) {
        vBlanksSeen = vBlanks;
        lastVBlankMs = nowMs;
    }
    // Unsigned subtraction stays right when the millisecond counter wraps. With no blank yet on
    // this window, the flush goes ahead at once.
    if (lastVBlankMs.has_value() && nowMs - *lastVBlankMs < patienceMs)
        return;

    // Nothing of this may be touched after the call: see flushUnlessVBlanksCome.
    peer->performAnyPendingRepaintsNow();
}

void VBlankFallback::watch(juce::ComponentPeer* peer) {
    if (isWatchingAnOpenWindow())
        watched->removeVBlankListener(this);
    watched = peer;
    watchedId = peer != nullptr ? peer->getUniqueID() : 0;
    lastVBlankMs.reset();
    // Blanks counted on the former window must not pass for the new one's.
    vBlanksSeen = vBlanks;
    if (peer != nullptr)
        peer->addVBlankListener(this);
}

bool VBlankFallback::isWatchingAnOpenWindow() const noexcept {
    return watched != nullptr && juce::ComponentPeer::isValidPeer(watched) && watched->getUniqueID() == watchedId;
}

} // namespace vispel
