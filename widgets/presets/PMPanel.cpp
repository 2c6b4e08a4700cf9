/*
 * Lays out four buttons in a strip and turns each click into a call to the delegate. It saves or
 * loads nothing itself, and its only state is whether Save is enabled.
 */
#include "widgets/presets/PMPanel.h"

#include "widgets/presets/PMLook.h"

namespace vispel {

PMPanel::PMPanel(Delegate& owner) : delegate(owner) {
    saveButton.addTo(*this, "Save", PMLook::saveButton(), *this);
    saveAsButton.addTo(*this, "Save as", PMLook::saveAsButton(), *this);
    loadButton.addTo(*this, "Load", PMLook::loadButton(), *this);
    exportButton.addTo(*this, "Export", PMLook::exportButton(), *this);
}

void PMPanel::setCurrentPreset(const LibraryItem& item) {
    saveButton.setEnabled(item.valid && item.isUser);
}

void PMPanel::resized() {
    constexpr int gap = 8;
    auto area = getLocalBounds();
    // Each call cuts its piece off what remains, so the order sets the places: Save and Save as
    // from the left, then Export at the right end with Load before it. The widths must already be
    // set.
    saveButton.setBounds(area.removeFromLeft(saveButton.getWidth()));
    area.removeFromLeft(gap);
    saveAsButton.setBounds(area.removeFromLeft(saveAsButton.getWidth()));
    exportButton.setBounds(area.removeFromRight(exportButton.getWidth()));
    area.removeFromRight(gap);
    loadButton.setBounds(area.removeFromRight(loadButton.getWidth()));
}

void PMPanel::clicked(PMSimpleButton* button) {
    // Export falls into the last branch, so a further button needs its own test here.
    if (button == &saveAsButton)
        delegate.saveAsPreset();
    else if (button == &saveButton)
        delegate.savePreset();
    else if (button == &loadButton)
        delegate.importPreset();
    else
        delegate.exportPreset();
}

} // namespace vispel
