#pragma once

#include "widgets/kit/QSSlider.h"

namespace vispel {

/// A slider whose thumb hangs below its track, with the reverb's decay time on the side that has more room.
class ParameterSlider : public QSSlider {
public:
    [[nodiscard]] juce::String getReadout() const;

    void paint(juce::Graphics&) override;

    juce::Font readoutFont;
};

} // namespace vispel
