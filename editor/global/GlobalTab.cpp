/*
 * Runs the global page: it builds the widgets, ties faders and knobs to parameters through a
 * delegate, and passes room and reverb choices to the processor directly. setup must come first,
 * since the updates and callbacks use the pointers it stores. After that, updateMeters drains the
 * peaks and refreshes the curves, updateFromProcessor reads the choices back, and the list and
 * switch callbacks write them. Layout and painting take their areas from makeLayout, and the
 * popups, which lie in the window's coordinates, follow the tab's moves as well.
 */
#include "editor/global/GlobalTab.h"

#include "editor/shared/EditorStyles.h"
#include "engine/RivlonAudioProcessor.h"
#include "engine/dsp/Decibels.h"
#include "engine/effects/ReverbCharacter.h"
#include "engine/effects/RoomStage.h"
#include "widgets/kit/Images.h"

namespace vispel {
namespace {

// One row per strip, in the order of the strips array: the parameters of its fader and curve knob,
// the fader's label, and the image names of its handle and icon. The order must also match
// peakOfStrip.
struct StripRow {
    parameter::Index gain, curve;
    const char *label, *handle, *icon;
};

/// The brush loop, and then the key sets in the sampler's order.
constexpr std::array<StripRow, GlobalLayout::stripCount> stripRows{{
    {parameter::brushGain, parameter::brushCurve, "Brush", "fader_handle_brush.png", "icon_brush.png"},
    {parameter::brushOnGain, parameter::brushOnCurve, "Brush On", "fader_handle_brush.png", "icon_brush_on.png"},
    {parameter::brushOffGain, parameter::brushOffCurve, "Brush Off", "fader_handle_brush.png", "icon_brush_off.png"},
    {parameter::oneShot1Gain, parameter::oneShot1Curve, "1 Closed", "fader_handle_oneshot_1.png",
     "icon_oneshot_1_closed.png"},
    {parameter::oneShot2Gain, parameter::oneShot2Curve, "1 Open", "fader_handle_oneshot_1.png",
     "icon_oneshot_1_open.png"},
    {parameter::oneShot3Gain, parameter::oneShot3Curve, "2 Closed", "fader_handle_oneshot_2.png",
     "icon_oneshot_2_closed.png"},
    {parameter::oneShot4Gain, parameter::oneShot4Curve, "2 Open", "fader_handle_oneshot_2.png",
     "icon_oneshot_2_open.png"},
}};

/// The names that a table of the engine gives its rows, in its order.
template <typename Row, std::size_t count>
constexpr std::array<const char*, count> labelsOf(const std::array<Row, count>& table) {
    // Copies pointers, not text, at compile time for the two tables below; the array's length
    // follows the table's, so another row needs no change here.
    std::array<const char*, count> labels{};
    for (std::size_t i = 0; i < count; ++i)
        labels[i] = table[i].label;
    return labels;
}

constexpr auto roomNames = labelsOf(RoomImpulseTable);
constexpr auto reverbNames = labelsOf(ReverbCharacterTable);

const juce::Colour labelColour{0xeeffffff}, captionColour{0xe0ffffff};
const juce::Colour separatorColour{0x1affffff}, bracketColour{0x5affffff};

// A louder peak shows at once; otherwise the meter falls by 1 dB a call. A meter at -6 dB that
// gets a peak of -20 dB shows -7.
void showPeak(QSMeters& meter, float peak) {
    constexpr float fallPerTickDb = 1;
    meter.setLevelDb(std::max(meter.getLevelDb() - fallPerTickDb, levelToDb(peak)));
}

void fillAll(juce::Graphics& g, juce::Colour colour, const std::vector<GlobalLayout::Area>& lines) {
    g.setColour(colour);
    for (const auto& line : lines)
        g.fillRect(line);
}

} // namespace

void GlobalTab::setup(AssetArchive& archive, juce::Component& editorWindow, QSParameterDelegate& parameterDelegate,
                      RivlonAudioProcessor& audioProcessor) {
    // Kept as plain pointers, so the three must outlive the tab's use of them.
    editor = &editorWindow;
    parameters = &parameterDelegate;
    processor = &audioProcessor;

    backgroundImage = loadImageFromArchive(archive, "bg_global-bottom.png");
    captionFont = EditorStyles::semiBoldFont(archive, 12);
    // setupFader and setupKnob hand these styles to their widgets, so offsets and colour must be
    // set before the setup calls below.
    faderLabelStyle = EditorStyles::makeControlLabelStyle(archive).withOffset(0, 25);
    knobLabelStyle = EditorStyles::makeSmallLabelStyle(archive).withOffset(0, 8);
    faderLabelStyle.textColour = knobLabelStyle.textColour = labelColour;

    const juce::Image front = loadImageFromArchive(archive, "knob_s_front.png");
    const KnobImages plain{front, loadImageFromArchive(archive, "knob_s_back.png")};
    const KnobImages alternate{front, loadImageFromArchive(archive, "knob_alt_s_back.png")};
    setupStrips(archive, plain);
    setupMaster(archive, alternate);
    setupEffects(archive, plain);
    setupToneAndVoice(archive, alternate);

    // These peaks have been gathering since a window was last open.
    for (std::size_t i = 0; i < strips.size(); ++i)
        peakOfStrip(i) = 0;
    // Comes after the setup calls, because refreshCurves asks the curve knobs for their parameter
    // indices, which setupStrips assigns.
    updateFromProcessor();
}

void GlobalTab::setupStrips(AssetArchive& archive, const KnobImages& knobImages) {
    const juce::Image frame = loadImageFromArchive(archive, "component-bg.png");
    for (std::size_t i = 0; i < strips.size(); ++i) {
        Strip& strip = strips[i];
        const StripRow& row = stripRows[i];
        setupFader(strip.fader, archive, row.gain, row.label, row.handle);
        // No label here: the row shares the single caption that the first knob gets after the
        // loop.
        setupKnob(strip.curveKnob, row.curve, {}, knobImages);
        setupMeter(strip.meter);
        strip.icon = loadImageFromArchive(archive, row.icon);
        strip.curve.frameImage = frame;
        addAndMakeVisible(strip.curve);
    }
    strips.front().curveKnob.setContent(knobImages.back, "Curve",
                                        knobLabelStyle.placed(QSPlacement::left).withOffset(-10, 0));
}

void GlobalTab::setupMaster(AssetArchive& archive, const KnobImages& knobImages) {
    setupFader(masterFader, archive, parameter::mainVolume, "Master", "fader_handle_master.png");
    setupKnob(pan, parameter::pan, "Pan", knobImages);
    setupMeter(leftMeter);
    setupMeter(rightMeter);
}

void GlobalTab::setupEffects(AssetArchive& archive, const KnobImages& knobImages) {
    setupEffect(room, archive, "Room", roomNames);
    setupKnob(room.level, parameter::roomLevel, "Level", knobImages);
    setupEffect(reverb, archive, "Reverb", reverbNames);
    setupKnob(reverb.level, parameter::reverbLevel, "Level", knobImages);

    constexpr int thumbWidth = 8, thumbHeight = 16, trackThickness = 2;
    decay.setup(parameter::reverbDecay, parameters, loadImageFromArchive(archive, "slider_handle.png"), thumbWidth,
                thumbHeight, true, loadImageFromArchive(archive, "slider_track.png"), trackThickness);
    decay.readoutFont = EditorStyles::readoutFont(archive, 11);
    decay.setContent({}, "Decay", knobLabelStyle.withOffset(-84, -76));
    addBound(decay);
}

void GlobalTab::setupEffect(Effect& effect, AssetArchive& archive, const char* name,
                            std::span<const char* const> choices) {
    constexpr int fieldWidth = 120, fieldHeight = 32;
    EditorStyles::setUpDropdownButton(effect.button, archive, fieldWidth, fieldHeight);
    // The list is given the editor window as well as this tab, as its bounds are in window
    // coordinates; a choice arrives in listItemSelected.
    EditorStyles::setUpDropdownList(effect.list, effect.button, archive, *editor, *this, choices);
    addAndMakeVisible(effect.button);

    // The switch's state means that the effect is off: true goes to setRoomOff or setReverbOff.
    // updateFromProcessor fills in the present state.
    effect.offSwitch.setImages(loadImageFromArchive(archive, "switch_off.png"),
                               loadImageFromArchive(archive, "switch_on.png"), false, this);
    effect.offSwitch.setContent({}, name, EditorStyles::makeSmallLabelStyle(archive).placedRight().withOffset(10, 0));
    addAndMakeVisible(effect.offSwitch);
}

void GlobalTab::setupToneAndVoice(AssetArchive& archive, const KnobImages& knobImages) {
    setupKnob(bass, parameter::bassGain, "Bass", knobImages);
    setupKnob(mid, parameter::midsGain, "Mid", knobImages);
    setupKnob(treble, parameter::trebleGain, "Treble", knobImages);

    const auto load = [&](const char* name) { return loadImageFromArchive(archive, name); };
    pitch.compact = knobImages;
    pitch.normal = {load("knob_m_front.png"), load("knob_alt_m_back.png")};
    harmonics.compact = {load("knob_harmonics_s_front.png"), pitch.compact.back};
    harmonics.normal = {load("knob_harmonics_m_front.png"), pitch.normal.back};
    // The normal images are a start; VoiceKnob::place chooses again at each layout, from the two
    // sets stored above.
    setupKnob(pitch.knob, parameter::pitch, pitch.label, pitch.normal);
    setupKnob(harmonics.knob, parameter::harmonics, harmonics.label, harmonics.normal);
}

void GlobalTab::setupFader(QSSlider& fader, AssetArchive& archive, int index, const char* label, const char* handle) {
    constexpr int thumbWidth = 52, thumbHeight = 13, trackThickness = 4;
    fader.setup(index, parameters, loadImageFromArchive(archive, handle), thumbWidth, thumbHeight, false,
                loadImageFromArchive(archive, "fader_track.png"), trackThickness);
    fader.setContent({}, label, faderLabelStyle);
    addBound(fader);
}

// The index and the delegate come before addBound, which fetches the parameter's value through
// them.
void GlobalTab::setupKnob(QSImageKnob& knob, int index, const juce::String& label, const KnobImages& images) {
    knob.setParameterIndex(index);
    knob.setDelegate(parameters);
    knob.knobImage = images.front;
    knob.setContent(images.back, label, knobLabelStyle);
    addBound(knob);
}

void GlobalTab::setupMeter(QSMeters& meter) {
    constexpr float segmentSize = 4;
    meter.setImages(segmentSize);
    addAndMakeVisible(meter);
}

// Gives the widget the parameter's present value before it is shown. It must already have its
// index and delegate.
void GlobalTab::addBound(QSParameterComponent& widget) {
    widget.updateFromDelegate(false);
    addAndMakeVisible(widget);
}

// Strip 0 is the brush loop, and a later strip i reads key set i - 1: strip 3, "1 Closed", has
// entry 2 of the sampler's peaks.
std::atomic<float>& GlobalTab::peakOfStrip(std::size_t strip) const {
    return strip == 0 ? processor->engine.brushPeak : processor->engine.sampler.keySetPeaks[strip - 1];
}

// exchange reads and clears a peak in one step, so a peak stored by another thread in between is
// not wiped unseen. The two output levels come from the caller, already read.
void GlobalTab::updateMeters(float outputLeft, float outputRight) {
    for (std::size_t i = 0; i < strips.size(); ++i)
        showPeak(strips[i].meter, peakOfStrip(i).exchange(0));
    showPeak(leftMeter, outputLeft);
    showPeak(rightMeter, outputRight);
    // Curve parameters can change without a callback in this class, so they are polled; an
    // unchanged one does not repaint.
    refreshCurves();
}

// Faders and the knobs themselves are left alone here; this covers the choices and switches that
// are not bound to a parameter index, plus the curves.
void GlobalTab::updateFromProcessor() {
    room.list.setSelected(processor->getRoomIndex());
    room.offSwitch.setState(processor->isRoomOff());
    reverb.list.setSelected(processor->getReverbCharacter());
    reverb.offSwitch.setState(processor->isReverbOff());
    refreshCurves();
}

void GlobalTab::refreshCurves() {
    for (Strip& strip : strips)
        strip.curve.setValue(parameters->getParameterValue(strip.curveKnob.getParameterIndex()));
}

// A list other than the room's is taken for the reverb's, so a third list would need its own
// branch. The item is dereferenced and must not be null.
void GlobalTab::listItemSelected(QSList* list, QSListItem* item) {
    if (list == &room.list)
        processor->setRoomIndex(item->key);
    else
        processor->loadReverbCharacter(item->key);
    list->hide();
}

void GlobalTab::switchChanged(QSSwitchButton* sender, bool off) {
    if (sender == &room.offSwitch)
        processor->setRoomOff(off);
    else
        processor->setReverbOff(off);
}

// The icon's area is left out, because paintBackground draws the icon and it has no widget.
void GlobalTab::Strip::place(const GlobalLayout::Strip& areas) {
    curve.setBounds(areas.curve);
    curveKnob.setBounds(areas.knob);
    meter.setBounds(areas.meter);
    fader.setBounds(areas.fader);
}

void GlobalTab::Effect::place(const GlobalLayout::Effect& areas) {
    offSwitch.setBounds(areas.onOff);
    button.setBounds(areas.chooser);
    // Window coordinates, unlike the areas of the other three.
    list.setBounds(areas.popup);
    level.setBounds(areas.level);
}

// Run at each layout, since a resize may switch between compact and normal. The label goes to the
// knob's left when compact and stays below otherwise.
void GlobalTab::VoiceKnob::place(GlobalLayout::Area area, bool isCompact, const QSLabelStyle& labelBelow) {
    const KnobImages& images = isCompact ? compact : normal;
    knob.knobImage = images.front;
    knob.setContent(images.back, label,
                    isCompact ? labelBelow.placed(QSPlacement::left).withOffset(-7, 0) : labelBelow);
    knob.setBounds(area);
}

void GlobalTab::resized() {
    const GlobalLayout layout = makeLayout();
    for (std::size_t i = 0; i < strips.size(); ++i)
        strips[i].place(layout.strips[i]);

    pan.setBounds(layout.pan);
    leftMeter.setBounds(layout.leftMeter);
    rightMeter.setBounds(layout.rightMeter);
    masterFader.setBounds(layout.masterFader);

    reverb.place(layout.reverb);
    decay.setBounds(layout.decay);
    room.place(layout.room);

    treble.setBounds(layout.treble);
    mid.setBounds(layout.mid);
    bass.setBounds(layout.bass);
    pitch.place(layout.pitch, layout.compact, knobLabelStyle);
    harmonics.place(layout.harmonics, layout.compact, knobLabelStyle);

    QSTab::resized();
}

// The header's height can change while the page's does not, and the popups belong to the window.
void GlobalTab::moved() {
    // A window of 400 with a 48-pixel header and one of 416 with 64 both leave a page of 352. JUCE
    // does not call resized for a mere move, yet the popups must shift by 16.
    const GlobalLayout layout = makeLayout();
    reverb.list.setBounds(layout.reverb.popup);
    room.list.setBounds(layout.room.popup);
}

void GlobalTab::paintBackground(juce::Graphics& g, float width, float height) {
    const GlobalLayout layout = makeLayout();
    drawStretchedImage(g, backgroundImage, {width, height});
    // Icons, lines and caption go over the background, so it is drawn first; the icon areas match
    // the strips by index.
    for (std::size_t i = 0; i < strips.size(); ++i)
        drawStretchedImage(g, strips[i].icon, layout.strips[i].icon.toFloat());

    fillAll(g, separatorColour, layout.separators);
    fillAll(g, bracketColour, layout.oneShotBracket);
    g.setColour(captionColour);
    g.setFont(captionFont);
    g.drawText("One-shots", layout.oneShotCaption, juce::Justification::centred);
}

} // namespace vispel
