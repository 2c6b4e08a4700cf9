#pragma once

#include "widgets/kit/QSBackground.h"

namespace vispel {

/// A page of a `QSTabButtons` row, with a cached background of its own.
class QSTab : public juce::Component, public QSBackgroundLayer, public QSBackground::Delegate {
public:
    QSTab() { setOpaque(true); }

    /// Has the background rebuilt, so a page that overrides this must call it too. The rebuild waits for the next
    /// paint: a cache takes megabytes, and a page that is hidden or covered needs none.
    void resized() override { backgroundIsStale = true; }

    void paint(juce::Graphics& g) override {
        const auto bounds = getLocalBounds().toFloat();
        if (std::exchange(backgroundIsStale, false))
            background.rebuild(*this, bounds.getWidth(), bounds.getHeight());
        background.paint(g, bounds);
    }

    void paintBackground(juce::Graphics& g, float /*width*/, float /*height*/) override { g.fillAll(backgroundColour); }

    /// The page's position in its row, which `QSTabButtons::addTab` sets.
    int tabIndex = -1;
    juce::Colour backgroundColour;

private:
    QSBackground background{this};
    bool backgroundIsStale = false;
};

} // namespace vispel
