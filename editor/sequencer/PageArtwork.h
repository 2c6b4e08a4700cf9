#pragma once

#include "editor/sequencer/PageLayout.h"

namespace vispel {

class AssetArchive;

/// Draws all of the sequencer page that is not a control or a view.
class PageArtwork {
public:
    void setup(AssetArchive&);

    /// What stays where it is when the split moves, for the page's background cache.
    void paintBackground(juce::Graphics&, const PageLayout&) const;
    /// The panels of the left area, which follow the split.
    void paintPanels(juce::Graphics&, const PageLayout&) const;

private:
    struct SectionLook {
        const char* title;
        juce::Colour titleColour;
        juce::Image gradient;
    };

    void paintSection(juce::Graphics&, const SectionLayout&, const SectionLook&) const;
    void paintCaption(juce::Graphics&, const Caption&) const;

    juce::Image backdropImage, canvasAngleImage;
    SectionLook envelopeLook{}, eventsLook{};
    juce::Font titleFont, smallFont;
};

} // namespace vispel
