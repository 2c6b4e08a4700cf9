#pragma once

#include "widgets/kit/QSBackground.h"

namespace vispel {

/// A page of a `QSTabButtons` row, with a cached background of its own.
class QSTab : public juce::Component, public QSBackgroundLayer, public QSBackground::Delegate {
public:
    QSTab() { setOpaque(true); }

    void paint(juce::Graphics& g) override { background.paint(g, getLocalBounds().toFloat()); }

    /// Rebuilds the background. A page that has children lays them out first, and then calls this.
    void resized() override {
        background.rebuild(*this, static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    }

    void paintBackground(juce::Graphics& g, float /*width*/, float /*height*/) override { g.fillAll(backgroundColour); }

    /// The page's position in its row, which `QSTabButtons::addTab` sets.
    int tabIndex = -1;
    juce::Colour backgroundColour;

private:
    QSBackground background{this};
};

} // namespace vispel
