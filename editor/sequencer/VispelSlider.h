#pragma once

#include "widgets/kit/DraggableComponent.h"

namespace vispel {

/// A horizontal slider with its name above the track and its value beside the handle. A drag moves the value from
/// where it is, by the whole range for one width of the slider; a double-click sets it to zero.
class VispelSlider : public DraggableComponent {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void sliderValueChanged(VispelSlider*, float value) = 0;
    };

    struct Style {
        juce::Image handleImage, trackImage;
        juce::Font nameFont, valueFont;
    };

    /// A value in beats is shown as the milliseconds that it lasts at the tempo.
    enum class Readout { percentOfRange, beatsInMilliseconds };

    void setup(Delegate* newDelegate, const Style& newStyle, const juce::String& name, juce::Range<float> newRange,
               Readout newReadout);

    [[nodiscard]] float getValue() const { return value; }
    /// Limits the value to the range. Tells nobody, and repaints only for another value.
    void setValue(float newValue);
    [[nodiscard]] juce::String getReadoutText() const;
    /// Repaints only when the readout changes with it.
    void setTempo(double newTempoBpm);

    void mouseDoubleClick(const juce::MouseEvent&) override;
    void paint(juce::Graphics&) override;

private:
    void draggedBy(juce::Point<float> distance) override;
    void edit(float newValue);
    [[nodiscard]] float getProportion() const { return (value - range.getStart()) / range.getLength(); }

    Delegate* delegate = nullptr;
    Style style;
    juce::Range<float> range{0, 1};
    Readout readout = Readout::percentOfRange;
    float value = 0;
    double tempoBpm = 120;
};

} // namespace vispel
