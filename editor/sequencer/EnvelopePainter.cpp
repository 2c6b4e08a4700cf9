/*
 * Paints in layers: the outline and its translucent fill, then the movable points, the two end
 * discs, and the segment handles on top. Plot converts between beats, values and pixels, and
 * EnvelopeSegment supplies the values between two points. The span must not be empty, as its first
 * and last points are read unconditionally.
 */
#include "editor/sequencer/EnvelopePainter.h"

#include "editor/sequencer/PageColours.h"

namespace vispel {

namespace {

constexpr float lineThickness = 2;

/// One vertex to a column of pixels.
juce::Path traceCurve(const Plot& plot, std::span<const EnvelopePoint> points) {
    juce::Path curve;
    curve.startNewSubPath(plot.positionOf(0, points.front().y));

    // x carries on from one segment to the next. With the area at 0 and a segment ending at 10.4,
    // its last vertex is at 10 and the next segment starts at 11.
    float x = plot.area.getX() + 1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const EnvelopeSegment segment(points[i - 1], points[i]);
        for (; x <= std::min(plot.xOf(points[i].x), plot.area.getRight()); ++x)
            curve.lineTo(x, plot.yOf(segment.getValueAt(plot.beatAt(x))));
    }
    return curve;
}

// The path is taken by value because it is extended here. It is stroked while still open, so the
// sides and the bottom edge get no line, and only then closed for the fill.
void drawCurve(juce::Graphics& g, const Plot& plot, juce::Path curve) {
    constexpr float fillOpacity = 0.3f;
    g.setColour(PageColours::envelope);
    g.strokePath(curve, juce::PathStrokeType(lineThickness, juce::PathStrokeType::beveled));

    curve.lineTo(plot.area.getBottomRight());
    curve.lineTo(plot.area.getBottomLeft());
    curve.closeSubPath();
    g.setOpacity(fillOpacity);
    g.fillPath(curve);
}

void drawMovablePoint(juce::Graphics& g, juce::Point<float> centre) {
    const auto ring = squareAround(centre, 12);
    g.setColour(PageColours::envelopePointCentre);
    g.fillEllipse(ring);
    g.setColour(PageColours::envelope);
    g.drawEllipse(ring, lineThickness);
}

void drawDisc(juce::Graphics& g, juce::Point<float> centre, float diameter) {
    g.setColour(PageColours::envelope);
    g.fillEllipse(squareAround(centre, diameter));
}

void drawHandle(juce::Graphics& g, const Plot& plot, const EnvelopePoint& from, const EnvelopePoint& to) {
    constexpr float minSegmentBeats = 0.1f, diameter = 6;
    // Segments shorter than a tenth of a beat get no handle.
    if (to.x - from.x < minSegmentBeats)
        return;
    // The handle lies on the curve, halfway in time: between beats 1 and 2 it is at 1.5.
    const float middle = (from.x + to.x) / 2;
    drawDisc(g, plot.positionOf(middle, EnvelopeSegment(from, to).getValueAt(middle)), diameter);
}

} // namespace

void paintEnvelope(juce::Graphics& g, const Plot& plot, std::span<const EnvelopePoint> points) {
    drawCurve(g, plot, traceCurve(plot, points));

    for (const EnvelopePoint& point : points)
        if (point.movable)
            drawMovablePoint(g, plot.positionOf(point.x, point.y));

    // The end discs are placed one pixel inside the area's edges and take only their height from
    // the points.
    constexpr float fixedPointDiameter = 8, fixedPointInset = 1;
    drawDisc(g, {plot.area.getX() + fixedPointInset, plot.yOf(points.front().y)}, fixedPointDiameter);
    drawDisc(g, {plot.area.getRight() - fixedPointInset, plot.yOf(points.back().y)}, fixedPointDiameter);

    for (std::size_t i = 1; i < points.size(); ++i)
        drawHandle(g, plot, points[i - 1], points[i]);
}

} // namespace vispel
