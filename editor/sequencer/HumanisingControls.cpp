/*
 * Joins four sliders and a switch to the humanising values of one stroke list. A single table
 * gives each slider its ID, range, readout and the members it edits and is placed by, so setup,
 * layout, display and editing all loop over or index the same rows. The member shown holds the
 * values as last displayed, and a slider's change is written only while the list still agrees with
 * them.
 */
#include "editor/sequencer/HumanisingControls.h"

#include "editor/shared/EditorStyles.h"
#include "widgets/kit/AssetLoading.h"

namespace vispel {

namespace {

struct SliderDescription {
    const char *id, *name;
    juce::Range<float> range;
    VispelSlider::Readout readout;
    float Humanising::*value;
    juce::Rectangle<int> PageLayout::*bounds;
};

constexpr auto percent = VispelSlider::Readout::percentOfRange,
               milliseconds = VispelSlider::Readout::beatsInMilliseconds;

// Row i belongs to sliders[i], so the row order decides which value a slider edits.
constexpr std::array<SliderDescription, 4> descriptions{{
    {"shuffleSlider", "Shuffle", {0, 1}, percent, &Humanising::shuffle, &PageLayout::shuffleSlider},
    {"delaySlider", "Delay", {-0.1f, 0.1f}, milliseconds, &Humanising::delay, &PageLayout::delaySlider},
    {"timeRandomSlider", "Time randomize", {0, 0.1f}, percent, &Humanising::timeRandom, &PageLayout::timeRandomSlider},
    {"velocityRandomSlider",
     "Velocity randomize",
     {0, 0.5f},
     percent,
     &Humanising::velocityRandom,
     &PageLayout::velocityRandomSlider},
}};

} // namespace

void HumanisingControls::setup(AssetArchive& archive, juce::Component& page) {
    constexpr float fontHeight = 13;
    const VispelSlider::Style style{.handleImage = loadImageFromArchive(archive, "slider_handle.png"),
                                    .trackImage = loadImageFromArchive(archive, "slider_track.png"),
                                    .nameFont = EditorStyles::regularFont(archive, fontHeight),
                                    .valueFont = EditorStyles::readoutFont(archive, fontHeight)};
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        sliders[i].setup(this, style, descriptions[i].name, descriptions[i].range, descriptions[i].readout);
        page.addChildAndSetID(&sliders[i], descriptions[i].id);
    }

    shuffleGridSwitch.setImages(loadImageFromArchive(archive, "switch_grid_1_16.png"),
                                loadImageFromArchive(archive, "switch_grid_1_8.png"), false, this);
    page.addChildAndSetID(&shuffleGridSwitch, "shuffleGridSwitch");
}

void HumanisingControls::setLayout(const PageLayout& layout) {
    for (std::size_t i = 0; i < sliders.size(); ++i)
        sliders[i].setBounds(layout.*descriptions[i].bounds);
    shuffleGridSwitch.setBounds(layout.shuffleGridSwitch);
}

void HumanisingControls::show(EventList& strokes) {
    list = &strokes;
    shown = strokes.getHumanising();
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        sliders[i].endDrag();
        sliders[i].setValue(shown.*descriptions[i].value);
    }
    shuffleGridSwitch.setState(shown.shuffleMode != Humanising::eighthNotes);
}

void HumanisingControls::setTempo(double tempoBpm) {
    for (VispelSlider& slider : sliders)
        slider.setTempo(tempoBpm);
}

void HumanisingControls::sliderValueChanged(VispelSlider* slider, float value) {
    // The lock is held from the comparison to the write, so that no other holder of it can change
    // the values in between.
    const juce::ScopedLock lock(list->getLock());
    // A host may have loaded a state during the drag, and the page hears of that only later.
    if (list->getHumanising() != shown) {
        // The slider's new value is dropped here: show ends the drag and takes over the list's
        // values.
        show(*list);
        return;
    }
    // The slider's place in the array is its row in the table: the third slider gives index 2,
    // which is timeRandom.
    shown.*descriptions[static_cast<std::size_t>(slider - sliders.data())].value = value;
    list->setHumanising(shown);
}

// Starts from the list's present values rather than from shown, so only the shuffle mode changes.
// The closing show brings shown up to date; without it, the next slider change would find a
// difference and be dropped.
void HumanisingControls::switchChanged(QSSwitchButton*, bool state) {
    const juce::ScopedLock lock(list->getLock());
    Humanising values = list->getHumanising();
    values.shuffleMode = state ? Humanising::sixteenthNotes : Humanising::eighthNotes;
    list->setHumanising(values);
    show(*list);
}

} // namespace vispel
