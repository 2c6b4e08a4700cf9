#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace vispel {

/// A small text that the page draws beside a control.
struct Caption {
    const char* text;
    juce::Rectangle<float> box;
    juce::Justification justification = juce::Justification::centred;
};

/// Where the parts of the right panel's envelope section or events section lie.
struct SectionLayout {
    static constexpr int syncButtonWidth = 128, syncButtonHeight = 23;

    juce::Rectangle<float> area, title;
    juce::Rectangle<int> copyButton, pasteButton, syncButton, lengthStepper;
    juce::Rectangle<int> syncList; ///< In the editor.
    std::vector<Caption> captions;
};

/// All that the layout depends on.
struct PageDimensions {
    int width = 0, height = 0;
    int editorHeight = 0; ///< The page fills the editor below its header.
    float split = 0;      ///< The envelope's share of the page's height.

    bool operator==(const PageDimensions&) const = default;
};

/// Where everything on the sequencer page lies, in the page's pixels. Popups are children of the editor, and in its
/// pixels.
struct PageLayout {
    static constexpr int gridButtonWidth = 60, gridButtonHeight = 32, presetBarHeight = 23;

    PageLayout() = default;
    explicit PageLayout(const PageDimensions&);

    PageDimensions dimensions;

    // The left area: the envelope, a strip of controls and the events, from the top down.
    juce::Rectangle<int> envelopeView, eventsView;
    juce::Rectangle<float> envelopePanel, stripPanel, stripEnd, eventsPanel;
    juce::Rectangle<int> viewSwitchers, shuffleSlider, shuffleGridSwitch, delaySlider, timeRandomSlider,
        velocityRandomSlider, gridButton;
    juce::Rectangle<float> gridCaption;
    juce::Rectangle<int> gridList; ///< In the editor.
    float resizerX = 0;

    // The right panel.
    juce::Rectangle<float> toolsArea;
    juce::Rectangle<int> editModes, presetBar, slotStepper, lockSwitch;
    std::vector<Caption> toolCaptions;
    juce::Rectangle<int> presetOverlay; ///< In the editor.
    SectionLayout envelopeSection, eventsSection;

private:
    void layoutSequencerArea();
    void layoutRightPanel();
    [[nodiscard]] SectionLayout layoutSection(juce::Rectangle<float> area, int syncListHeight) const;
    [[nodiscard]] int topInEditor() const { return dimensions.editorHeight - dimensions.height; }
};

} // namespace vispel
