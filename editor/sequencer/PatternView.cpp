/*
 * Runs the mouse, the repainting and the playhead for views that supply the pattern through
 * virtual methods. A press goes to pressed, and if that returns a beat, a Drag is kept that stepTo
 * and dragged carry on from. The Drag also holds the pattern's state as this view last left it,
 * and a mismatch on the next move shows that something else has edited. Edits happen under the
 * pattern's lock, and repaints are requested after it is released.
 */
#include "editor/sequencer/PatternView.h"

#include "editor/shared/EditorStyles.h"

#include <cmath>

namespace vispel {

namespace {

// PageLayout extends the views by the same margin beyond their panels, so the two numbers have to
// agree for the plot to line up with its panel.
constexpr int margin = 8, playheadHeight = 4;
constexpr float fineDragFactor = 0.1f;

} // namespace

void PatternView::setup(AssetArchive& archive, Sequencer& newSequencer, const EditModeProvider& newTools) {
    // Both objects are kept by pointer, so they have to outlive the view's use of them.
    sequencer = &newSequencer;
    tools = &newTools;
    font = EditorStyles::semiBoldFont(archive, 18);
    slot = sequencer->getPatternSlot();
    addAndMakeVisible(progress);
}

void PatternView::setSlot(int newSlot) {
    if (std::exchange(slot, newSlot) == newSlot)
        return;
    // The beat held by a drag belongs to the old slot's pattern and would be applied to the new
    // one.
    endDrag();
    repaint();
}

void PatternView::setGridIndex(int newIndex) {
    if (std::exchange(gridIndex, newIndex) != newIndex)
        repaint();
}

void PatternView::refresh() {
    // Comes first, as it brings shownPattern.beats up to date for the division below. Beat 3 of 4
    // gives 0.75, and no play position gives 0.
    repaintIfPatternChanged();
    progress.setPosition(static_cast<float>(getPlayPosition().value_or(0) / shownPattern.beats));
}

void PatternView::repaintIfPatternChanged() {
    const PatternState pattern = getPatternState();
    if (std::exchange(shownPattern, pattern) != pattern)
        repaint();
}

Plot PatternView::getPlot() const {
    return {getLocalBounds().reduced(margin).toFloat().withTrimmedBottom(stripBelowPlot), getPatternState().beats};
}

float PatternView::snapWithin(float beat, float earliest, bool mayUseGrid) const {
    // If `earliest` lies past the last allowed beat, juce::Range becomes empty at `earliest`, and
    // that is the result.
    const juce::Range allowed{earliest, static_cast<float>(getPatternState().beats) - endClearanceBeats};
    beat = allowed.clipValue(beat);
    // The nearest line may be the pattern's very end, where nothing would play.
    return mayUseGrid && tools->isSnapToGrid() ? allowed.clipValue(nearestGridLine(beat, gridIndex)) : beat;
}

bool PatternView::isWithinReach(const Press& press, juce::Rectangle<float> shape) const {
    const auto pointer = getPlot().positionOf(press.beat, press.depth);
    // The nearest point of the shape is the pointer itself when it lies inside, which gives a
    // distance of 0. Each axis is tested alone, so 14 pixels across and 14 down still count.
    const auto distance = pointer - shape.getConstrainedPoint(pointer);
    return std::abs(distance.x) < reachPixels && std::abs(distance.y) < reachPixels;
}

void PatternView::mouseDown(const juce::MouseEvent& event) {
    endDrag();
    {
        const juce::ScopedLock lock(getPatternLock());
        const Plot plot = getPlot();
        if (getPatternState().playedByMidi || plot.area.isEmpty())
            return;

        const EditMode tool = tools->getEditMode(event.mods.isRightButtonDown());
        // The state is read after pressed has made its edit, so that this edit does not end the
        // drag on the first move.
        if (const auto beat = pressed({tool, plot.beatAt(event.position.x), plot.depthAt(event.position.y)}))
            drag = Drag{event.position, *beat, getPatternState()};
    }
    repaintIfPatternChanged();
}

void PatternView::mouseDrag(const juce::MouseEvent& event) {
    {
        const juce::ScopedLock lock(getPatternLock());
        // Checked under the same lock as the edit below, so that no change made under that lock
        // can slip in between.
        if (!drag || drag->patternAfterLastEdit != getPatternState()) {
            endDrag();
            return;
        }

        const DragStep step = stepTo(event.position);
        dragged(step);
        // Keeps the beat before snapping, so small moves add up until they reach the next grid
        // line instead of being lost.
        drag = Drag{event.position, step.beat, getPatternState()};
    }
    repaintIfPatternChanged();
}

// Needs a drag in progress. At 40 pixels per beat, a move of 20 pixels is 0.5 beats, or 0.05 in
// fine mode without snapping. A direction that is switched off gives 0.
PatternView::DragStep PatternView::stepTo(juce::Point<float> mouse) const {
    const Plot plot = getPlot();
    const auto distance = mouse - drag->lastMouse;
    float beats = tools->isHorizontalDragging() ? distance.x / plot.pixelsPerBeat() : 0;
    float depth = tools->isVerticalDragging() ? distance.y / plot.area.getHeight() : 0;

    if (tools->isFine()) {
        depth *= fineDragFactor;
        // Between grid lines there is nothing finer to reach.
        if (!tools->isSnapToGrid())
            beats *= fineDragFactor;
    }
    return {drag->beat + beats, beats, depth};
}

void PatternView::paint(juce::Graphics& g) {
    if (getPatternState().playedByMidi) {
        g.setColour(EditorStyles::textColour);
        g.setFont(font);
        paintNotice(g);
    } else if (const Plot plot = getPlot(); !plot.area.isEmpty()) {
        // The grid goes first so that the pattern lies on top of it.
        SequenceGridPainter(g, plot.area, gridIndex, plot.beats);
        paintPattern(g, plot);
    }
}

void PatternView::resized() {
    // Uses the margin that getPlot leaves free at the bottom: the playhead takes the upper 4 of
    // its 8 pixels.
    progress.setBounds(getLocalBounds().reduced(margin, 0).removeFromBottom(margin).withHeight(playheadHeight));
}

} // namespace vispel
