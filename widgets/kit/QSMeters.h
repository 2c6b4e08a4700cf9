#pragma once

#include "widgets/kit/QSBackgroundElement.h"

#include <array>

namespace vispel {

/// A level meter of a few segments in three colour zones. It draws nothing before `setImages`.
class QSMeters : public juce::Component, public QSBackgroundElement {
public:
    enum class Zone { low, high, overload, unlit };

    QSMeters() { setInterceptsMouseClicks(false, false); }

    /// Makes five segments from left to right. Without `litLow` they are coloured dots.
    void setImages(float newSegmentSize, const juce::Image& litLow = {}, const juce::Image& litHigh = {},
                   const juce::Image& litOverload = {}, const juce::Image& unlit = {});

    [[nodiscard]] float getLevelDb() const { return levelDb; }
    /// Repaints only when a segment goes on or off.
    void setLevelDb(float);
    [[nodiscard]] int countLitSegments() const;

    void paint(juce::Graphics&) override;

    /// Otherwise the segments rise from the bottom.
    bool horizontal = true;
    int segmentCount = 0;

protected:
    virtual void drawSegment(juce::Graphics&, juce::Rectangle<float> area, Zone);

private:
    [[nodiscard]] float thresholdDbOf(int segment) const;
    [[nodiscard]] juce::Rectangle<float> areaOf(int segment) const;

    std::array<juce::Image, 4> zoneImages;
    float segmentSize = 0;
    float levelDb = -100;
};

} // namespace vispel
