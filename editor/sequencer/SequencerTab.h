#pragma once

#include "widgets/kit/Images.h"
#include "widgets/kit/QSTab.h"

namespace vispel {

/// The tab that holds the `InstrumentView`.
class SequencerTab : public QSTab {
public:
    void paintBackground(juce::Graphics& g, float width, float height) override {
        drawStretchedImage(g, image, {width, height});
    }

    /// Drawn behind the page, if there is one.
    juce::Image image;
};

} // namespace vispel
