/*
 * Turns a level in decibels into a number of lit segments and draws them. A segment's threshold
 * decides both when it lights and which colour zone it shows, so countLitSegments and paint share
 * thresholdDbOf. Segment 0 has the lowest threshold.
 */
#include "widgets/kit/QSMeters.h"

#include "widgets/kit/Images.h"

namespace vispel {
namespace {

constexpr float floorDb = -100, rangeDb = 105;
constexpr float highZoneDb = -13, overloadZoneDb = -3;

/// A segment lights once the level is this far above its threshold.
constexpr float marginDb = 2;

QSMeters::Zone zoneOf(float thresholdDb) {
    using Zone = QSMeters::Zone;
    // Both limits are exclusive: a threshold of exactly -3 is still high, and one of -13 still
    // low.
    return thresholdDb > overloadZoneDb ? Zone::overload : thresholdDb > highZoneDb ? Zone::high : Zone::low;
}

} // namespace

void QSMeters::setImages(float newSegmentSize, const juce::Image& litLow, const juce::Image& litHigh,
                         const juce::Image& litOverload, const juce::Image& unlit) {
    // In the order of Zone, whose values index this array.
    zoneImages = {litLow, litHigh, litOverload, unlit};
    segmentSize = newSegmentSize;
    segmentCount = 5;
    horizontal = true;
}

void QSMeters::setLevelDb(float newLevelDb) {
    // Counted before the level changes, to compare with the count after it.
    const int litBefore = countLitSegments();
    levelDb = newLevelDb;
    if (countLitSegments() != litBefore)
        repaint();
}

int QSMeters::countLitSegments() const {
    int lit = 0;
    // Thresholds rise with the index, so the first one missed ends the count. With five segments,
    // -20 dB less the margin is -22, which passes -100, -53 and -34 but not -19: three are lit.
    while (lit < segmentCount && levelDb - marginDb > thresholdDbOf(lit))
        ++lit;
    return lit;
}

float QSMeters::thresholdDbOf(int segment) const {
    // The root sets the thresholds closer together towards the top. Callers pass an index below
    // segmentCount, which therefore cannot be 0 here.
    return std::sqrt(static_cast<float>(segment) / static_cast<float>(segmentCount)) * rangeDb + floorDb;
}

juce::Rectangle<float> QSMeters::areaOf(int segment) const {
    const float travel = static_cast<float>(horizontal ? getWidth() : getHeight()) - segmentSize;
    // The maximum keeps a single segment from dividing by zero. Five segments of 12 in a width of
    // 100 start at 0, 22, 44, 66 and 88.
    const float distance = travel * static_cast<float>(segment) / static_cast<float>(std::max(1, segmentCount - 1));
    return {horizontal ? distance : 0, horizontal ? 0 : travel - distance, segmentSize, segmentSize};
}

void QSMeters::paint(juce::Graphics& g) {
    const int lit = countLitSegments();
    for (int segment = 0; segment < segmentCount; ++segment) {
        const Zone zone = segment < lit ? zoneOf(thresholdDbOf(segment)) : Zone::unlit;
        // The first image decides for all four.
        if (zoneImages.front().isValid())
            drawStretchedImage(g, zoneImages[static_cast<std::size_t>(zone)], areaOf(segment));
        else
            drawSegment(g, areaOf(segment), zone);
    }
}

void QSMeters::drawSegment(juce::Graphics& g, juce::Rectangle<float> area, Zone zone) {
    // Also in the order of Zone.
    constexpr std::array zoneColours{0xff55dd55, 0xffaaee55, 0xffff5555, 0xff202020};
    g.setColour(juce::Colour{zoneColours[static_cast<std::size_t>(zone)]});
    g.fillEllipse(area);
}

} // namespace vispel
