/*
 * Builds the plug-in's window, a header above two tabbed pages, and keeps it in step with the
 * processor. Larger changes, such as a loaded state, arrive as change messages that refresh the
 * whole window, while a timer polls what moves all the time: parameters, playback, peaks and
 * struck keys. In the other direction, widget callbacks pass gestures to the host's parameters and
 * choices of instrument, tab and playback to the processor. Peaks and hit flags are cleared as
 * they are read, so each reading can be used only once. The widgets must be set up before the
 * first refresh and the first layout.
 */
#include "editor/RivlonAudioProcessorEditor.h"

#include "editor/shared/EditorStyles.h"
#include "editor/shared/ParameterText.h"
#include "engine/dsp/Decibels.h"
#include "widgets/kit/Images.h"

namespace vispel {
namespace {

/// The Decay slider has a readout of its own.
bool hasTooltip(int index) {
    return index != parameter::reverbDecay;
}

// Chosen once, when a gesture starts, so it has to hold the longest text that the value can reach
// before the gesture ends.
int tooltipWidthFor(int index) {
    return index == parameter::pan ? 90 : index == parameter::pitch ? 69 : 60;
}

// Reads and clears each flag in a single step, so a hit that another thread sets in the meantime
// is kept for the next call. A key struck twice between two calls counts as one hit.
std::array<bool, keysPerOctave> takeHits(PlaybackEngine& engine) {
    std::array<bool, keysPerOctave> hits{};
    for (std::size_t key = 0; key < hits.size(); ++key)
        hits[key] = engine.hitFlags[key].exchange(false);
    return hits;
}

} // namespace

// The preset bar's style is read from the archive, so the class has to declare `archive` before
// `presets`: members are initialised in the order of their declaration, not of this list.
RivlonAudioProcessorEditor::RivlonAudioProcessorEditor(RivlonAudioProcessor& owner)
    : AudioProcessorEditor(owner),
      plugin(owner),
      archive(AppDataFolder::resolve(product::name, "appdata/Assets.qsa", owner.getDataFolder())),
      presets(owner.presetLibrary, *this, EditorStyles::makePresetBarStyle(archive, WindowLayout::fieldHeight, 17)) {
    // Holds because paint() begins by filling the whole window.
    setOpaque(true);
    setUpHeader();
    setUpPages();
    setUpTooltip();

    // Listening comes first, so that a state which the host loads from another thread just now is not missed.
    plugin.addChangeListener(this);
    // Called by hand to show the present state, since a listener hears only of later changes.
    changeListenerCallback(&plugin);
    // Leads to resized(), which places all the widgets and rebuilds the background, so the set-up
    // above must be done by now.
    setSize(WindowLayout::defaultWidth, WindowLayout::defaultHeight);

    // These have been gathering since a window was last open.
    plugin.outputPeakLeft = plugin.outputPeakRight = 0;
    takeHits(plugin.engine);

    // In step, the two timers wake the message thread once instead of twice.
    instrumentView.startTimer(EditorStyles::refreshIntervalMs);
    startTimer(EditorStyles::refreshIntervalMs);
    // Shows current values at once instead of waiting for the first tick.
    timerCallback();
}

// The processor outlives its window and would otherwise go on calling a listener that is gone.
RivlonAudioProcessorEditor::~RivlonAudioProcessorEditor() {
    plugin.removeChangeListener(this);
}

juce::Image RivlonAudioProcessorEditor::loadImage(const juce::String& name) {
    return loadImageFromArchive(archive, name.toRawUTF8());
}

void RivlonAudioProcessorEditor::setUpHeader() {
    headerImage = loadImage("bg_top.png");
    productLogo = loadImage("logo_vispel.png");
    makerLogo = loadImage("logo_qstad.png");
    versionFont = EditorStyles::regularFont(archive, 11);

    piano.backgroundImage = loadImage("bg_keyboard.png");
    playSwitch.setImages(loadImage("btn_stop_default.png"), loadImage("btn_play_default.png"), false, this);
    addAndMakeVisible(piano);
    addAndMakeVisible(playSwitch);
    addAndMakeVisible(outputMeter);
    addAndMakeVisible(presets.getPresetBar());
}

void RivlonAudioProcessorEditor::setUpPages() {
    instrumentView.setup(plugin, archive, *this);
    sequencerTab.addAndMakeVisible(instrumentView);
    globalTab.setup(archive, *this, *this, plugin);

    addTab("tab_sequencer", 112, sequencerTab);
    addTab("tab_global", 80, globalTab);
    tabRow.delegate = this;
    tabRow.container = this;
    addAndMakeVisible(tabRow);
}

// One name stands for three pictures: "tab_global" loads "tab_global_default.png",
// "tab_global_active.png" and "tab_global_hover.png".
void RivlonAudioProcessorEditor::addTab(const juce::String& imageName, float width, QSTab& page) {
    auto button = std::make_unique<QSRadioButtons::RadioButton>(loadImage(imageName + "_default.png"),
                                                                loadImage(imageName + "_active.png"),
                                                                loadImage(imageName + "_hover.png"));
    tabRow.addTab(std::move(button), width, WindowLayout::tabHeight, 0, &page);
}

void RivlonAudioProcessorEditor::setUpTooltip() {
    valueTooltip.outlineThickness = 1.5f;
    valueTooltip.cornerSize = 1;
    valueTooltip.textColour = juce::Colour{0xff030303};
    // An alpha of 0xfa is 250 of 255, so a trace of what lies beneath shows through.
    valueTooltip.fillColour = juce::Colour{0xfae0e0d0};
    valueTooltip.font = EditorStyles::semiBoldFont(archive, 14);
}

void RivlonAudioProcessorEditor::resized() {
    const WindowLayout layout = makeLayout();
    instrumentChooser.button.setBounds(layout.instrumentButton);
    instrumentChooser.list.setBounds(layout.instrumentPopup);
    piano.setBounds(layout.piano);
    playSwitch.setBounds(layout.playSwitch);
    outputMeter.setBounds(layout.meter);
    tabRow.setBounds(layout.tabRow);
    presets.getPresetBar().setBounds(layout.presetBar);
    presets.getView().setBounds(layout.presetOverlay);

    // This view is a child of the sequencer's tab, so its place counts from the page's corner: a
    // page that starts at y = 100 gives y = 0 here.
    instrumentView.setBounds(layout.page.withZeroOrigin());
    sequencerTab.setBounds(layout.page);
    globalTab.setBounds(layout.page);

    const auto header = layout.header.toFloat(); // A page covers all the rest.
    background.rebuild(*this, header.getWidth(), header.getHeight());
}

void RivlonAudioProcessorEditor::paint(juce::Graphics& g) {
    g.fillAll(juce::Colours::black);
    background.paint(g, makeLayout().header.toFloat());
}

// The size passed in goes unused, as the places come from the same layout that resized() uses for
// the widgets.
void RivlonAudioProcessorEditor::paintBackground(juce::Graphics& g, float, float) {
    const WindowLayout layout = makeLayout();
    drawStretchedImage(g, headerImage, layout.header.toFloat());
    drawStretchedImage(g, productLogo, layout.productLogo.toFloat());
    drawStretchedImage(g, makerLogo, layout.makerLogo.toFloat());
    g.setColour(juce::Colours::white);
    g.setFont(versionFont);
    // The compiler joins the two literals, so VISPEL_VERSION has to be a string literal and not a
    // number.
    g.drawText("v" VISPEL_VERSION, layout.version, juce::Justification::centredRight);
}

// ChangeBroadcaster delivers on the message thread, so widgets may be touched here even if the
// change came from another one. It may also merge several messages into one, which is why
// everything is read afresh instead of asking what changed.
void RivlonAudioProcessorEditor::changeListenerCallback(juce::ChangeBroadcaster*) {
    presets.showCurrentCategory();
    instrumentChooser.list.setSelected(plugin.engine.getCurrentInstrument());
    globalTab.updateFromProcessor();
    instrumentView.updateFromProcessor(true);
    tabRow.setSelectedTab(plugin.selectedTab);

    // The page has come back on top, where it would bury an open popup or preset manager.
    sequencerTab.toBack();
    globalTab.toBack();
    refreshParameterComponents(*this);
}

void RivlonAudioProcessorEditor::timerCallback() {
    refreshParameterComponents(*this);

    PlaybackEngine& engine = plugin.engine;
    // Polled, so the switch also follows starts and stops that did not come from it.
    playSwitch.setState(engine.sequencer.isPlaying());

    // Taken once and shared by both meters below: a second exchange in the same tick would find
    // the 0 that the first one left.
    const float left = plugin.outputPeakLeft.exchange(0), right = plugin.outputPeakRight.exchange(0);
    // The header's meter takes decibels, the global page the plain levels.
    outputMeter.setLevels(levelToDb(left), levelToDb(right));
    globalTab.updateMeters(left, right);

    piano.setActiveKeys(takeHits(engine));
    piano.setShownSlot(engine.sequencer.getPatternSlot());

    // Last, since it may close the window: then this is gone.
    vBlankFallback.flushUnlessVBlanksCome(juce::Time::getMillisecondCounter());
}

void RivlonAudioProcessorEditor::listItemSelected(QSList* list, QSListItem* item) {
    plugin.selectInstrument(item->key);
    list->hide();
}

void RivlonAudioProcessorEditor::tabSelected(QSTabButtons*, QSTab* page) {
    // Kept in the processor, so that changeListenerCallback() can bring the same tab back when the
    // window is opened again.
    plugin.selectedTab = page->tabIndex;
    refreshParameterComponents(*page); // The ticks do not reach a page that is not shown.
}

// Makes requests only; the timer shows the outcome once isPlaying() reports it. A call that asks
// for what is already so, such as play while playing, returns early.
void RivlonAudioProcessorEditor::switchChanged(QSSwitchButton*, bool shouldPlay) {
    Sequencer& sequencer = plugin.engine.sequencer;
    if (shouldPlay == sequencer.isPlaying())
        return;
    if (shouldPlay)
        sequencer.requestStart();
    else
        sequencer.requestStop();
}

// getUnchecked does not guard against a bad index in a release build, so `index` must be that of
// an existing parameter.
juce::AudioProcessorParameter& RivlonAudioProcessorEditor::parameterAt(int index) const {
    return *plugin.getParameters().getUnchecked(index);
}

juce::String RivlonAudioProcessorEditor::getParameterText(int index) {
    return parameterToText(index, getParameterValue(index));
}

// Opens the gesture that parameterGestureEnded() closes. The host groups the value changes in
// between, for instance when it records automation, so each begin needs exactly one end.
void RivlonAudioProcessorEditor::parameterGestureStarted(QSParameterComponent* widget, int index) {
    if (hasTooltip(index)) {
        constexpr int height = 18;
        constexpr float margin = 10;
        // Y counts downwards, so this lifts the tooltip of a curve by another 50 pixels.
        constexpr juce::Point aboveCurveDisplay{0.0f, -50.0f};
        valueTooltip.showFor(widget, tooltipWidthFor(index), height, QSPlacement::above, margin,
                             isCurveParameter(index) ? aboveCurveDisplay : juce::Point<float>{});
        valueTooltip.setText(getParameterText(index));
    }
    parameterAt(index).beginChangeGesture();
}

// The text is made from the value passed in, because the parameter itself is set only afterwards.
// Both take the value in the host's range of 0 to 1.
void RivlonAudioProcessorEditor::parameterValueChanged(QSParameterComponent*, int index, float value) {
    if (hasTooltip(index))
        valueTooltip.setText(parameterToText(index, value));
    parameterAt(index).setValueNotifyingHost(value);
}

void RivlonAudioProcessorEditor::parameterGestureEnded(QSParameterComponent*, int index) {
    if (hasTooltip(index))
        valueTooltip.shown = false;
    // Outside the condition, since the Decay slider has opened a gesture too, though it shows no
    // tooltip.
    parameterAt(index).endChangeGesture();
}

// Writes with the same flag, `true`, with which setPresetData() reads, so the two have to change
// together. The result is never empty.
std::optional<juce::MemoryBlock> RivlonAudioProcessorEditor::getPresetData() {
    juce::MemoryBlock data;
    plugin.writeState(data, true);
    return data;
}

// The change message is delivered later, so the window catches up through changeListenerCallback()
// only after this has returned.
bool RivlonAudioProcessorEditor::setPresetData(Bytes data) {
    plugin.readState(data, true);
    plugin.sendChangeMessage(); // A preset that is cut short changes patterns and instrument without a message.
    return true;
}

} // namespace vispel
