#pragma once

#include "editor/sequencer/PageLayout.h"
#include "engine/sequencer/Timeline.h"
#include "widgets/kit/QSList.h"
#include "widgets/kit/Stepper.h"

#include <functional>

namespace vispel {

class AssetArchive;

/// The right panel's controls for an envelope or for a slot's events: length, sync mode, copy and paste.
class PatternSection : private Stepper::Delegate, private QSList::Delegate {
public:
    /// Only an envelope can be handed over to a MIDI controller.
    enum class Kind { events = 0, envelope = 1 };

    /// Adds the controls to `page`.
    void setup(Kind, AssetArchive&, juce::Component& page, juce::Component& popupParent);
    void setLayout(const SectionLayout&);

    /// Calls nobody.
    void show(int beats, WrapMode, bool canPaste);

    std::function<void(int beats)> onLengthChosen;
    std::function<void(WrapMode)> onModeChosen;
    std::function<void()> onCopy, onPaste;

private:
    void stepperChanged(int, int value) override;
    void listItemSelected(QSList*, QSListItem*) override;

    std::span<const WrapMode> offeredModes;
    Stepper lengthStepper;
    QSListButton syncButton;
    QSList syncList;
    QSButton copyButton, pasteButton;
};

} // namespace vispel
