/*
 * Paints the still parts of the page: backdrop, rules, section gradients with their titles,
 * captions and panels. setup loads the images and fonts that both paint calls draw with, so it has
 * to come first. Positions come from the PageLayout that is passed in and are already in page
 * pixels, so no offset is added here. Painting changes no state of its own.
 */
#include "editor/sequencer/PageArtwork.h"

#include "editor/sequencer/PageColours.h"
#include "editor/shared/EditorStyles.h"
#include "widgets/kit/AssetLoading.h"
#include "widgets/kit/Images.h"

namespace vispel {

void PageArtwork::setup(AssetArchive& archive) {
    backdropImage = loadImageFromArchive(archive, "bg_sequencer-bottom.png");
    canvasAngleImage = loadImageFromArchive(archive, "bg_canvas-angle.png");
    envelopeLook = {"Envelope", PageColours::envelope, loadImageFromArchive(archive, "bg_gradient_blue.png")};
    eventsLook = {"Events", PageColours::eventsTitle, loadImageFromArchive(archive, "bg_gradient_red.png")};
    titleFont = EditorStyles::semiBoldFont(archive, 21);
    // The extra kerning is a share of the font's height, so letters stand 2 percent of it further
    // apart.
    smallFont = EditorStyles::regularFont(archive, 11.5f).withExtraKerningFactor(0.02f);
}

void PageArtwork::paintBackground(juce::Graphics& g, const PageLayout& layout) const {
    const juce::Rectangle<int> page{layout.dimensions.width, layout.dimensions.height};
    drawStretchedImage(g, backdropImage, page.toFloat());

    g.setColour(PageColours::rule);
    for (const float y :
         {layout.toolsArea.getBottom(), layout.envelopeSection.area.getY(), layout.eventsSection.area.getY()})
        g.drawHorizontalLine(static_cast<int>(y), layout.toolsArea.getX(), layout.toolsArea.getRight());

    // A rule runs along the upper edge of each section, so the gradients drawn here come on top of
    // it.
    paintSection(g, layout.envelopeSection, envelopeLook);
    paintSection(g, layout.eventsSection, eventsLook);
    for (const Caption& caption : layout.toolCaptions)
        paintCaption(g, caption);
}

void PageArtwork::paintPanels(juce::Graphics& g, const PageLayout& layout) const {
    g.setColour(PageColours::panel);
    for (const auto& panel : {layout.envelopePanel, layout.stripPanel, layout.eventsPanel})
        g.fillRect(panel);
    drawStretchedImage(g, canvasAngleImage, layout.stripEnd);
    // The caption is placed from the strip, so it moves with the split and cannot be part of the
    // background.
    paintCaption(g, {"Grid", layout.gridCaption});
}

void PageArtwork::paintSection(juce::Graphics& g, const SectionLayout& section, const SectionLook& look) const {
    drawStretchedImage(g, look.gradient, section.area);
    g.setColour(look.titleColour);
    g.setFont(titleFont);
    g.drawText(look.title, section.title, juce::Justification::centredLeft);
    for (const Caption& caption : section.captions)
        paintCaption(g, caption);
}

// Sets its own colour and font, so callers need not restore either after drawing a title or a
// panel.
void PageArtwork::paintCaption(juce::Graphics& g, const Caption& caption) const {
    g.setColour(EditorStyles::textColour);
    g.setFont(smallFont);
    g.drawText(caption.text, caption.box, caption.justification);
}

} // namespace vispel
