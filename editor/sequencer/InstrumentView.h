#pragma once

#include "editor/sequencer/EditModes.h"
#include "editor/sequencer/EnvelopeView.h"
#include "editor/sequencer/HumanisingControls.h"
#include "editor/sequencer/NoteSequencerView.h"
#include "editor/sequencer/OneShotSequencerView.h"
#include "editor/sequencer/PageArtwork.h"
#include "editor/sequencer/PatternSection.h"
#include "editor/sequencer/SeqSwitchers.h"
#include "editor/sequencer/SlotPresets.h"
#include "widgets/kit/QSBackground.h"
#include "widgets/kit/Resizer.h"

namespace vispel {

class RivlonAudioProcessor;

/// The sequencer page. It edits one pattern slot: the one that plays, or any other while it is locked. Every control
/// writes straight into that slot. Message thread only.
///
/// The controls carry their names as component IDs, such as "slotStepper" or "eventsCopyButton".
class InstrumentView : public juce::Component,
                       public juce::Timer,
                       private QSBackground::Delegate,
                       private Resizer::Delegate,
                       private Stepper::Delegate,
                       private QSSwitchButton::Delegate,
                       private QSList::Delegate,
                       private EditModes::ChangeDelegate,
                       private SeqSwitchers::Delegate {
public:
    ~InstrumentView() override;

    /// Call once, before the page is given a size. The processor and the editor must outlive the page. The page's
    /// popups open inside the editor, whose height also chooses between the compact, medium and tall layouts.
    void setup(RivlonAudioProcessor&, AssetArchive&, juce::Component& editorWindow);

    /// Ends any drag and reads everything anew, as is needed after a state load. With `showCategory`, the sequence
    /// preset manager also shows the slot's sequence.
    void updateFromProcessor(bool showCategory);

    [[nodiscard]] int getSelectedSlot() const { return selectedSlot; }

    void timerCallback() override;
    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void paintBackground(juce::Graphics& g, float, float) override { artwork.paintBackground(g, layout); }
    void resizerDragged(float position) override;
    void stepperChanged(int, int slot) override;
    void switchChanged(QSSwitchButton*, bool locked) override;
    void listItemSelected(QSList*, QSListItem*) override;
    void editModeChanged() override { saveViewSettings(); }
    void viewModeChanged(ViewMode) override;

    void setUpViews(AssetArchive&);
    void setUpStrip(AssetArchive&);
    void setUpSlotControls(AssetArchive&);
    void setUpSections(AssetArchive&);
    template <typename Pattern>
    void connect(PatternSection&, std::array<Pattern, Sequencer::numSlots>& patterns, juce::MemoryBlock& clipboard);

    [[nodiscard]] std::array<PatternView*, 4> allViews();
    [[nodiscard]] bool isLocked() const { return sequencer->followLock.front(); }
    void selectSlot(int slot);
    void pointViewsAt(int slot);
    void refreshViews();
    void showSlotValues();

    [[nodiscard]] PageViewSettings getViewSettings() const;
    void saveViewSettings();
    void applyViewSettings();
    void showViewMode(ViewMode);
    void showGridRow(int row);

    [[nodiscard]] PageDimensions measure() const;
    void layoutSequencerArea();
    void followLoadedSplit();

    RivlonAudioProcessor* processor = nullptr;
    PlaybackEngine* engine = nullptr;
    Sequencer* sequencer = nullptr;
    juce::Component* editor = nullptr;

    int selectedSlot = 0;
    juce::MemoryBlock knownViewSettings; ///< As last saved or applied.
    PageLayout layout;
    PageArtwork artwork;
    QSBackground background{this};

    EditModes editModes;
    EnvelopeView envelopeView;
    NoteSequencerView strokeView;
    OneShotSequencerView oneShotView1, oneShotView2;

    SeqSwitchers viewSwitchers;
    HumanisingControls humanisingControls;
    QSListButton gridButton;
    QSList gridList;
    Resizer resizer;

    std::optional<SlotPresets> sequencePresets;
    Stepper slotStepper;
    QSSwitchButton lockSwitch;
    PatternSection envelopeSection, eventsSection;
};

} // namespace vispel
