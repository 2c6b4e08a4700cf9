/*
 * Turns the page's size, the editor's height and the split into the bounds of controls, views and
 * popups. The constructor stores the dimensions first, then fills in the left area and the right
 * panel, neither of which reads the other's results. Most places are written as offsets from an
 * anchor, such as the strip's left end or a section's corner. The methods that compute run from
 * the constructor alone, so a changed size or split needs a new PageLayout.
 */
#include "editor/sequencer/PageLayout.h"

#include <optional>

namespace vispel {

namespace {

using Box = juce::Rectangle<float>;

constexpr float rightPanelWidth = 232, margin = 8, stripHeight = 40;
constexpr float toolsHeight = 65, sectionsTop = 111;

/// From the top-left corner of a section.
struct CaptionBoxes {
    Box copy, paste, length, sync;
};

/// How a section uses the height that it has. Positions are from its top-left corner.
struct SectionPlan {
    float titleY, clipboardButtonsY;
    juce::Point<float> syncButton, lengthStepper;
    std::optional<CaptionBoxes> captions;
};

// A height on a limit gets the taller plan: 399 has no captions, 400 has them below the controls,
// and 540 moves the length stepper above the sync button.
SectionPlan sectionPlanFor(int editorHeight) {
    constexpr int mediumEditorHeight = 400, tallEditorHeight = 540;
    if (editorHeight < mediumEditorHeight)
        return {.titleY = 4, .clipboardButtonsY = 6, .syncButton{12, 38}, .lengthStepper{152, 38}, .captions{}};
    if (editorHeight < tallEditorHeight)
        return {.titleY = 4,
                .clipboardButtonsY = 6,
                .syncButton{12, 60},
                .lengthStepper{152, 60},
                .captions = CaptionBoxes{
                    .copy{158, 33, 50, 12}, .paste{189, 33, 50, 12}, .length{152, 86, 80, 12}, .sync{12, 86, 128, 12}}};
    return {.titleY = 12,
            .clipboardButtonsY = 10,
            .syncButton{52, 113},
            .lengthStepper{78, 63},
            .captions = CaptionBoxes{.copy{158, 36, 50, 12},
                                     .paste{189, 36, 50, 12},
                                     .length{0, 85, rightPanelWidth, 12},
                                     .sync{0, 138, rightPanelWidth, 12}}};
}

// Drops the fractions of corner and size separately, so the far edge can fall short by a pixel: x
// 7.6 and width 10.6 become 7 and 10, which ends at 17 although the box ended at 18.2.
juce::Rectangle<int> truncated(Box box) {
    return {static_cast<int>(box.getX()), static_cast<int>(box.getY()), static_cast<int>(box.getWidth()),
            static_cast<int>(box.getHeight())};
}

/// The bounds of a control that lies at `box` from `origin`.
juce::Rectangle<int> boundsFrom(juce::Point<float> origin, Box box) {
    return truncated(box + origin);
}

Box sized(juce::Point<float> corner, float width, float height) {
    return {corner.x, corner.y, width, height};
}

} // namespace

PageLayout::PageLayout(const PageDimensions& newDimensions) : dimensions(newDimensions) {
    layoutSequencerArea();
    layoutRightPanel();
}

void PageLayout::layoutSequencerArea() {
    const auto height = static_cast<float>(dimensions.height);
    const float right = static_cast<float>(dimensions.width) - rightPanelWidth;
    const float stripTop = height * dimensions.split, stripBottom = stripTop + stripHeight;

    // A view draws inside margins of its own, so it reaches beyond the panel behind it.
    envelopeView = truncated({0, 0, right + margin, stripTop});
    // With a page 540 high and a split of 0.5 the strip covers 270 to 310 and this view 310 to
    // 536. The view keeps its lowest 8 pixels for the playhead, which takes 528 to 532 and so ends
    // level with the panel.
    eventsView = truncated({0, stripBottom, right + margin, height - stripBottom - margin / 2});
    envelopePanel = Box::leftTopRightBottom(margin, margin, right, stripTop - margin);
    eventsPanel = Box::leftTopRightBottom(margin, stripBottom, right, height - margin);

    const juce::Point<float> stripLeft{0, stripTop}, stripRight{right, stripTop};
    stripPanel = Box{margin, 0, 630, stripHeight} + stripLeft;
    stripEnd = Box{636, 0, 24, stripHeight} + stripLeft;
    viewSwitchers = boundsFrom(stripLeft, {12, 4, 96, 32});
    shuffleSlider = boundsFrom(stripLeft, {148, 0, 98, stripHeight});
    shuffleGridSwitch = boundsFrom(stripLeft, {254, 8, 44, 26});
    // withX sets x outright instead of adding an origin, which works because the strip begins at x
    // 0.
    delaySlider = shuffleSlider.withX(330);
    timeRandomSlider = shuffleSlider.withX(433);
    velocityRandomSlider = shuffleSlider.withX(537);
    // The caption and the grid button are measured from the strip's right end, so they keep their
    // distance from the right panel when the width changes.
    gridCaption = Box{-110, -4, 25, stripHeight} + stripRight;
    gridButton = boundsFrom(stripRight, {-84, 1, gridButtonWidth, gridButtonHeight});
    resizerX = right - 12;

    // The grid list opens beside its button, and stays inside the editor.
    constexpr int gridListRoom = 220;
    gridList = boundsFrom(stripRight, {-222, static_cast<float>(topInEditor() - gridListRoom / 2), 135, 215});
    // The upper limit is applied last, so it wins. In an editor 600 high with a header of 60, a
    // strip at 450 asks for 450 + 60 - 110 = 400 and gets 600 - 220 = 380.
    gridList.setY(std::min(std::max(gridList.getY(), 0), dimensions.editorHeight - gridListRoom));
}

void PageLayout::layoutRightPanel() {
    const juce::Point<float> corner{static_cast<float>(dimensions.width) - rightPanelWidth, 0};

    toolsArea = sized(corner, rightPanelWidth, toolsHeight);
    editModes = boundsFrom(corner, {12, 11, 208, 43});
    toolCaptions = {{"Tool", Box{35, 46, 32, 12} + corner, juce::Justification::centredTop},
                    {"Snap", Box{96, 46, 88, 12} + corner, juce::Justification::centredTop},
                    {"Fine", Box{188, 46, 32, 12} + corner, juce::Justification::centredTop}};

    presetBar = boundsFrom(corner, {12, 77, 120, presetBarHeight});
    slotStepper = boundsFrom(corner, {137, 75, 66, 26});
    lockSwitch = boundsFrom(corner, {201, 74, 26, 26});

    // The overlay opens left of the panel, and covers the header too where the page is not tall enough for it.
    presetOverlay = boundsFrom(corner, {-370, 0, 370, 335});
    // The page is the editor less its header, so a page at least as tall as the overlay can hold
    // all of it below the header.
    if (dimensions.height >= presetOverlay.getHeight())
        presetOverlay.setY(topInEditor());

    constexpr int threeRowListHeight = 90, twoRowListHeight = 66;
    // The two sections share equally what is left below sectionsTop: a page 540 high gives 214.5
    // to each, and the second begins at 325.5.
    const Box upperSection{corner.x, sectionsTop, rightPanelWidth,
                           (static_cast<float>(dimensions.height) - sectionsTop) / 2};
    envelopeSection = layoutSection(upperSection, threeRowListHeight);
    eventsSection = layoutSection(upperSection.withY(upperSection.getBottom()), twoRowListHeight);
}

SectionLayout PageLayout::layoutSection(Box area, int syncListHeight) const {
    const SectionPlan plan = sectionPlanFor(dimensions.editorHeight);
    const auto corner = area.getPosition();

    SectionLayout section;
    section.area = area;
    section.title = Box{12, plan.titleY, 80, 20} + corner;
    section.copyButton = boundsFrom(corner, {172, plan.clipboardButtonsY, 23, 23});
    section.pasteButton = boundsFrom(corner, {202, plan.clipboardButtonsY, 23, 23});
    section.syncButton =
        boundsFrom(corner, sized(plan.syncButton, SectionLayout::syncButtonWidth, SectionLayout::syncButtonHeight));
    section.lengthStepper = boundsFrom(corner, sized(plan.lengthStepper, 76, 26));

    constexpr int gapBelowList = 5;
    // The list opens upwards and is moved from page to editor pixels in the same step. With a
    // header of 60, a button at y 224 lies at 284 in the editor, and a list 90 high goes to 224 +
    // 60 - 90 - 5 = 189, so it ends at 279.
    section.syncList =
        section.syncButton.withHeight(syncListHeight).translated(0, topInEditor() - syncListHeight - gapBelowList);

    // Without captions in the plan the list stays empty, and PageArtwork draws none for the
    // section.
    if (plan.captions)
        section.captions = {{"Copy", plan.captions->copy + corner},
                            {"Paste", plan.captions->paste + corner},
                            {"Length", plan.captions->length + corner},
                            {"Sync", plan.captions->sync + corner}};
    return section;
}

} // namespace vispel
