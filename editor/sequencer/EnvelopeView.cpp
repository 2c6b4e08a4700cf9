/*
 * Supplies the envelope-specific part of a pattern view: its state, its painting and its response
 * to the mouse. A press either edits the envelope at once or picks a point or segment through
 * beginDrag, and later drag steps change that selection by its id. The envelope itself holds all
 * the data and is looked up by slot on each use. In MIDI mode the progress display gives way to
 * the controller chooser.
 */
#include "editor/sequencer/EnvelopeView.h"

#include "editor/sequencer/EnvelopePainter.h"

#include <cmath>

namespace vispel {

void EnvelopeView::setup(AssetArchive& archive, Sequencer& newSequencer, PlaybackEngine& engine,
                         const EditModeProvider& newTools, juce::Component& popupParent) {
    PatternView::setup(archive, newSequencer, newTools);
    controllerChooser.setup(archive, engine, popupParent);
    addChildComponent(controllerChooser);
}

void EnvelopeView::refresh() {
    PatternView::refresh();
    const bool external = getPatternState().playedByMidi;
    progress.setVisible(!external);
    controllerChooser.setVisible(external);
    controllerChooser.refresh();
}

// The lower limit of 0 keeps the chooser inside a low view: at a height of 50, 25 - 32 would put
// it at -7.
void EnvelopeView::resized() {
    PatternView::resized();
    // The chooser stands on the middle of the view, and the notice hangs below it.
    controllerChooser.setBounds((getWidth() - ControllerChooser::width) / 2,
                                std::max(getHeight() / 2 - ControllerChooser::height, 0), ControllerChooser::width,
                                ControllerChooser::height);
}

Envelope& EnvelopeView::getEnvelope() const {
    return getSequencer().envelopes[static_cast<std::size_t>(getSlot())];
}

PatternView::PatternState EnvelopeView::getPatternState() const {
    const Envelope& envelope = getEnvelope();
    return {envelope.getRevision(), envelope.getLength(), envelope.mode == WrapMode::midi};
}

// There is a position only while the sequencer plays and this view's slot is its current envelope
// slot.
std::optional<double> EnvelopeView::getPlayPosition() const {
    if (!getSequencer().isPlaying() || getSequencer().getEnvelopeSlot() != getSlot())
        return std::nullopt;
    return getSequencer().getEnvelopePlayPosition(getSlot());
}

// Returns the beat at which a drag begins, or nothing if the press starts none. The tools are
// tried in order, and an add that is too close to an existing point falls through to dragging.
std::optional<float> EnvelopeView::pressed(const Press& press) {
    Envelope& envelope = getEnvelope();
    const EnvelopePoint nearest = envelope.findNearestPoint(press.beat);

    if (press.tool == EditMode::remove) {
        if (isWithinReach(press, nearest))
            envelope.removePoint(nearest.id);
        return std::nullopt;
    }
    // Both times are snapped before they are compared, so a press that would snap onto the nearest
    // point does not add a second one there.
    if (press.tool == EditMode::add && std::abs(snapTime(press.beat) - snapTime(nearest.x)) > addClearanceBeats) {
        constexpr float centredHandle = 0.5f;
        const auto added = envelope.addPoint(snapTime(press.beat), press.depth, centredHandle, centredHandle);
        return added ? std::optional{beginDrag(DragKind::point, *added, press.beat)} : std::nullopt;
    }
    if (isWithinReach(press, nearest))
        return beginDrag(DragKind::point, nearest, nearest.x);
    // The range excludes the end: with a length of 4, a press at 3.9 can bend a segment but one at
    // 4 cannot.
    if (press.beat >= 0 && press.beat < static_cast<float>(envelope.getLength()))
        return beginDrag(DragKind::handle, envelope.findSegmentStart(press.beat), press.beat);
    return std::nullopt;
}

bool EnvelopeView::isWithinReach(const Press& press, const EnvelopePoint& point) const {
    // A rectangle without size stands for the point, so the base class can measure the reach from
    // it.
    return PatternView::isWithinReach(press,
                                      juce::Rectangle<float>().withPosition(getPlot().positionOf(point.x, point.y)));
}

float EnvelopeView::beginDrag(DragKind kind, const EnvelopePoint& point, float beat) {
    dragKind = kind;
    selected = point.id;
    return beat;
}

void EnvelopeView::dragged(const DragStep& step) {
    // Looked up by id at every step, since the point may have gone since the press.
    auto point = getEnvelope().findPoint(selected);
    if (!point)
        return;

    if (dragKind == DragKind::point) {
        // Time is set outright from the snapped position, while depth adds up from step to step.
        point->x = snapTime(step.beat);
        point->y += step.depthChange;
    } else {
        // The bend belongs to the segment's first point. Moving right lowers cx: a step of 0.1
        // beats takes 0.5 to 0.4.
        point->cx -= step.beatChange;
        point->cy += step.depthChange;
    }
    getEnvelope().updatePoint(*point); // Which limits the values, and keeps the start and the end point in place.
}

void EnvelopeView::paintPattern(juce::Graphics& g, const Plot& plot) const {
    paintEnvelope(g, plot, getEnvelope().getPoints());
}

void EnvelopeView::paintNotice(juce::Graphics& g) const {
    constexpr int gapBelowChooser = 7;
    g.drawText("Use modulation alter brush speed.",
               getLocalBounds().withTop(controllerChooser.getBottom() + gapBelowChooser),
               juce::Justification::centredTop);
}

} // namespace vispel
