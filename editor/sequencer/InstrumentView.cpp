/*
 * Runs the page that edits one pattern slot and keeps it in step with state that can change
 * outside the page. Choosing a slot goes through selectSlot, which points the views at it and has
 * updateFromProcessor reread its values, the view settings and the split. A timer follows the
 * playing slot, the editor's height and the tempo. Tool, view and grid choices are stored in the
 * engine as one block of data, and the divider position in the processor, and for both the page
 * remembers what it last used so that it can tell when they were replaced.
 */
#include "editor/sequencer/InstrumentView.h"

#include "engine/RivlonAudioProcessor.h"
#include "widgets/kit/AssetLoading.h"

namespace vispel {

namespace {

constexpr std::array<const char*, Sequencer::numSlots> noteNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                                 "F#", "G",  "G#", "A",  "A#", "B"};

using GridTexts = std::array<const char*, GridMenuOrder.size()>;

/// By grid index.
constexpr GridTexts gridNames{"1/4",
                              "1/8",
                              "1/8 Triplets (1/12)",
                              "1/16",
                              "1/8 Quintuples (1/20)",
                              "1/16 Triplets (1/24)",
                              "1/16 Septuples (1/28)",
                              "1/32"};
constexpr GridTexts gridShortNames{"1/4", "1/8", "1/12", "1/16", "1/20", "1/24", "1/28", "1/32"};

// Turns texts listed by grid index into texts listed by menu row. If the first entry of
// GridMenuOrder were 3, row 0 would read "1/16".
GridTexts inMenuOrder(const GridTexts& texts) {
    GridTexts rows{};
    std::ranges::transform(GridMenuOrder, rows.begin(),
                           [&](int index) { return texts[static_cast<std::size_t>(index)]; });
    return rows;
}

/// The envelope's share of the page's height.
constexpr juce::Range<float> splitRange{0.2f, 0.8f};

} // namespace

// The engine pointer is still null if setup was never called, and then there is nothing to save.
InstrumentView::~InstrumentView() {
    // Settings that a host has loaded, and that the page has not heard of yet, are newer than the page's own.
    if (engine != nullptr && engine->getViewSettings() == knownViewSettings)
        saveViewSettings();
}

// The pointers come first because the steps after them use them. Selecting the slot has to wait
// until all controls exist, since it fills them in and dereferences sequencePresets, which
// setUpSlotControls creates. The timer starts last, as its callback touches the same controls.
void InstrumentView::setup(RivlonAudioProcessor& owner, AssetArchive& archive, juce::Component& editorWindow) {
    processor = &owner;
    engine = &owner.engine;
    sequencer = &engine->sequencer;
    editor = &editorWindow;

    setOpaque(true);
    artwork.setup(archive);
    setUpViews(archive);
    setUpStrip(archive);
    setUpSlotControls(archive);
    setUpSections(archive);

    selectSlot(sequencer->getPatternSlot());
    startTimer(EditorStyles::refreshIntervalMs);
}

void InstrumentView::setUpViews(AssetArchive& archive) {
    editModes.setup(archive, this);
    envelopeView.setup(archive, *sequencer, *engine, editModes, *editor);
    strokeView.setup(archive, *sequencer, editModes);
    oneShotView1.setup(archive, *sequencer, EventKind::oneShots1, editModes);
    oneShotView2.setup(archive, *sequencer, EventKind::oneShots2, editModes);

    addChildAndSetID(&editModes, "editModes");
    addChildAndSetID(&envelopeView, "envelopeView");
    addChildAndSetID(&strokeView, "strokeView");
    addChildAndSetID(&oneShotView1, "oneShotView1");
    addChildAndSetID(&oneShotView2, "oneShotView2");
    showViewMode(ViewMode::strokes);
}

void InstrumentView::setUpStrip(AssetArchive& archive) {
    viewSwitchers.setup(archive, this);
    humanisingControls.setup(archive, *this);

    EditorStyles::setUpDropdownButton(gridButton, archive, PageLayout::gridButtonWidth, PageLayout::gridButtonHeight);
    EditorStyles::setUpDropdownList(gridList, gridButton, archive, *editor, *this, inMenuOrder(gridNames),
                                    inMenuOrder(gridShortNames));
    // This default row stays in force if the engine holds no view settings, and applyViewSettings
    // then saves it with the others.
    showGridRow(PageViewSettings{}.gridRow);

    constexpr float handleOffset = 4;
    resizer.setup(loadImageFromArchive(archive, "btn_drag_hover.png"),
                  loadImageFromArchive(archive, "btn_drag_active.png"), this, this, measure().split,
                  splitRange.getStart(), splitRange.getEnd(), handleOffset);

    addChildAndSetID(&viewSwitchers, "viewSwitchers");
    addChildAndSetID(&gridButton, "gridButton");
    addChildAndSetID(&resizer, "resizer");
}

void InstrumentView::setUpSlotControls(AssetArchive& archive) {
    // Once the presets report a change, the page rereads the slot but does not ask them to show
    // its category again.
    sequencePresets.emplace(archive, *sequencer, engine->sequenceLibrary, *editor,
                            [this] { updateFromProcessor(false); });

    constexpr int slotStepperId = 5;
    slotStepper.setup(this, slotStepperId, noteNames, 0, loadImageFromArchive(archive, "btn_step_left_default.png"),
                      loadImageFromArchive(archive, "btn_step_right_default.png"));
    slotStepper.font = EditorStyles::semiBoldFont(archive, 15);
    lockSwitch.setImages(loadImageFromArchive(archive, "btn_lock_default.png"),
                         loadImageFromArchive(archive, "btn_unlock_default.png"), isLocked(), this);

    addChildAndSetID(&sequencePresets->getPresetBar(), "sequencePresetBar");
    addChildAndSetID(&slotStepper, "slotStepper");
    addChildAndSetID(&lockSwitch, "lockSwitch");
}

// The callbacks look the pattern up when they run, so they act on the slot selected at that
// moment. A reference to one pattern taken here would keep editing the slot that was selected
// during setup. The array and the clipboard are held by reference and must outlive the section.
template <typename Pattern>
void InstrumentView::connect(PatternSection& section, std::array<Pattern, Sequencer::numSlots>& patterns,
                             juce::MemoryBlock& clipboard) {
    const auto selected = [this, &patterns]() -> Pattern& { return patterns[static_cast<std::size_t>(selectedSlot)]; };
    section.onModeChosen = [selected](WrapMode mode) { selected().mode = mode; };
    section.onLengthChosen = [this, selected](int beats) {
        selected().setLength(beats);
        refreshViews();
    };
    section.onPaste = [this, selected, &clipboard] {
        selected().loadFromData(asBytes(clipboard));
        updateFromProcessor(false);
    };
}

void InstrumentView::setUpSections(AssetArchive& archive) {
    envelopeSection.setup(PatternSection::Kind::envelope, archive, *this, *editor);
    envelopeSection.onCopy = [this] { sequencer->copyEnvelopeToClipboard(selectedSlot); };
    connect(envelopeSection, sequencer->envelopes, sequencer->envelopeClipboard);

    eventsSection.setup(PatternSection::Kind::events, archive, *this, *editor);
    eventsSection.onCopy = [this] { sequencer->copyEventsToClipboard(selectedSlot); };
    connect(eventsSection, sequencer->strokeLists, sequencer->eventClipboard);
}

// Drags end first, so that none goes on with values from before the update. The views are
// refreshed last, when slot, tools, grid and layout are all settled.
void InstrumentView::updateFromProcessor(bool showCategory) {
    for (PatternView* view : allViews())
        view->endDrag();
    showSlotValues();

    sequencePresets->selectSlot(selectedSlot);
    if (showCategory)
        sequencePresets->showCurrentCategory();

    applyViewSettings();
    followLoadedSplit();
    refreshViews();
}

void InstrumentView::showSlotValues() {
    const Envelope& envelope = sequencer->envelopes[static_cast<std::size_t>(selectedSlot)];
    EventList& strokes = sequencer->strokeLists[static_cast<std::size_t>(selectedSlot)];

    slotStepper.setValue(selectedSlot);
    lockSwitch.setState(isLocked());
    // The last argument tells the section whether its clipboard holds anything to paste.
    envelopeSection.show(envelope.getLength(), envelope.mode, !sequencer->envelopeClipboard.isEmpty());
    eventsSection.show(strokes.getLength(), strokes.mode, !sequencer->eventClipboard.isEmpty());
    humanisingControls.setTempo(sequencer->getTempoBpm());
    humanisingControls.show(strokes);
}

void InstrumentView::timerCallback() {
    // Only an unlocked page follows the sequencer. A locked one stays on its slot whatever plays.
    if (const int playingSlot = sequencer->getPatternSlot(); !isLocked() && playingSlot != selectedSlot)
        selectSlot(playingSlot);
    // The slot stepper may have sent the views ahead to a slot that the sequencer has not switched to.
    pointViewsAt(selectedSlot);

    // The header grows and shrinks with the editor, so the editor's height can change while the page's stays.
    if (editor->getHeight() != layout.dimensions.editorHeight)
        resized();
    humanisingControls.setTempo(sequencer->getTempoBpm());
    refreshViews();
}

std::array<PatternView*, 4> InstrumentView::allViews() {
    return {&envelopeView, &strokeView, &oneShotView1, &oneShotView2};
}

void InstrumentView::selectSlot(int slot) {
    selectedSlot = slot;
    pointViewsAt(slot);
    updateFromProcessor(true);
}

void InstrumentView::pointViewsAt(int slot) {
    for (PatternView* view : allViews())
        view->setSlot(slot);
}

void InstrumentView::refreshViews() {
    editModes.pollModifiers();
    for (PatternView* view : allViews())
        view->refresh();
}

// While locked, only the page changes slot and the sequencer is left alone. Otherwise the switch
// is merely requested, and selectedSlot waits for the sequencer. If slot 2 plays and 4 is chosen,
// the views show 4 at once, the next tick returns them to 2 if the sequencer is still there, and
// the tick that finds it at 4 selects 4 fully.
void InstrumentView::stepperChanged(int, int slot) {
    if (isLocked()) {
        selectSlot(slot);
        return;
    }
    sequencer->requestPatternSlot(slot);
    sequencer->requestEnvelopeSlot(slot);
    pointViewsAt(slot);
    refreshViews();
}

void InstrumentView::switchChanged(QSSwitchButton*, bool locked) {
    // The flags are set together, which is why isLocked needs to read only the first.
    for (auto& flag : sequencer->followLock)
        flag = locked;
    // The stepper may show a slot that was requested but not reached, so it goes back to the slot
    // being edited.
    slotStepper.setValue(selectedSlot);
}

// The item's key is its menu row, not a grid index. The settings are saved after the row is
// selected, because they are gathered from the controls.
void InstrumentView::listItemSelected(QSList*, QSListItem* item) {
    showGridRow(item->key);
    saveViewSettings();
    gridList.hide();
}

void InstrumentView::viewModeChanged(ViewMode mode) {
    showViewMode(mode);
    saveViewSettings();
}

void InstrumentView::showViewMode(ViewMode mode) {
    viewSwitchers.setSelected(mode);
    strokeView.setVisible(mode == ViewMode::strokes);
    oneShotView1.setVisible(mode == ViewMode::firstOneShots);
    oneShotView2.setVisible(mode == ViewMode::secondOneShots);
}

// The views take a grid index, so the row is translated through GridMenuOrder, and it must be a
// valid position there. The envelope view gets the same grid as the event views.
void InstrumentView::showGridRow(int row) {
    gridList.setSelected(row);
    for (PatternView* view : allViews())
        view->setGridIndex(GridMenuOrder[static_cast<std::size_t>(row)]);
}

PageViewSettings InstrumentView::getViewSettings() const {
    return {editModes.getSettings(), viewSwitchers.getSelected(), gridList.getSelectedKey()};
}

// The page's copy and the engine's are set together. They differ later only if something else has
// replaced the engine's, which is what the destructor checks.
void InstrumentView::saveViewSettings() {
    knownViewSettings = getViewSettings().toData();
    engine->setViewSettings(knownViewSettings);
}

void InstrumentView::applyViewSettings() {
    knownViewSettings = engine->getViewSettings();
    // Empty data means that nothing has been stored yet, so the page's current settings become the
    // stored ones.
    if (knownViewSettings.isEmpty()) {
        saveViewSettings();
        return;
    }
    const PageViewSettings settings = getViewSettings().overlaidWith(asBytes(knownViewSettings));
    editModes.setSettings(settings.tools);
    showViewMode(settings.viewMode);
    showGridRow(settings.gridRow);
}

// Compares the processor's divider position with the one last laid out. A difference means that it
// was changed from elsewhere, so a drag in progress must not overwrite it.
void InstrumentView::followLoadedSplit() {
    if (measure().split == layout.dimensions.split)
        return;
    resizer.endDrag();
    layoutSequencerArea();
}

void InstrumentView::resizerDragged(float position) {
    // A host may have loaded a state during the drag, and the page hears of that only later.
    followLoadedSplit();
    // If following a loaded split has just ended the drag, this position belongs to the old layout
    // and is dropped.
    if (!resizer.isDragging())
        return;
    processor->dividerPosition = position;
    layoutSequencerArea();
}

// The divider position is clipped on reading, so a stored 0.9 gives a split of 0.8 while the
// stored value stays as it is.
PageDimensions InstrumentView::measure() const {
    return {getWidth(), getHeight(), editor->getHeight(), splitRange.clipValue(processor->dividerPosition)};
}

// Places only what depends on the split, so it can run at each step of a divider drag without
// rebuilding the background. The three event views share one area, since showViewMode leaves just
// one of them visible.
void InstrumentView::layoutSequencerArea() {
    layout = PageLayout(measure());
    for (PatternView* view : allViews())
        view->setBounds(view == &envelopeView ? layout.envelopeView : layout.eventsView);

    viewSwitchers.setBounds(layout.viewSwitchers);
    humanisingControls.setLayout(layout);
    gridButton.setBounds(layout.gridButton);
    gridList.setBounds(layout.gridList);
    resizer.setSplitPosition(layout.dimensions.split);
    resizer.placeAt(layout.resizerX);
    repaint();
}

void InstrumentView::resized() {
    // A size can arrive before setup, when measure would have no editor or processor to read.
    if (editor == nullptr || getLocalBounds().isEmpty())
        return;

    layoutSequencerArea();
    editModes.setBounds(layout.editModes);
    sequencePresets->setLayout(layout);
    slotStepper.setBounds(layout.slotStepper);
    lockSwitch.setBounds(layout.lockSwitch);
    envelopeSection.setLayout(layout.envelopeSection);
    eventsSection.setLayout(layout.eventsSection);
    // The background is drawn from layout by paintBackground, so it is rebuilt only after the new
    // layout is in place.
    background.rebuild(*this, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
}

void InstrumentView::paint(juce::Graphics& g) {
    background.paint(g, getLocalBounds().toFloat());
    artwork.paintPanels(g, layout);
}

} // namespace vispel
