/*
 * Turns the page and window sizes into pixel areas for the mixer, effects, tone and voice
 * controls. The window's height picks one of two spacing tables, the page's size sets the dividing
 * lines in Sections, and the place functions then arrange their blocks between those lines.
 * wholePixels cuts the float results to whole pixels. placeMixer must run before
 * placeOneShotBracket, which reads the finished faders.
 */
#include "editor/global/GlobalLayout.h"

namespace vispel {
namespace {

using Area = GlobalLayout::Area;

constexpr int smallestWidth = 1024, smallestHeight = 271, lowestNormalWindow = 540;

// Seven strips span six pitches and one width, 6 * 72 + 48 = 480; the gap before the one-shots is
// added on top.
constexpr float stripWidth = 48, stripPitch = 72, stripBlockWidth = 480, oneShotGap = 16;
constexpr float smallKnob = 48, mediumKnob = 64;
constexpr float meterWidth = 28, meterHeight = 5, stereoMeterPitch = 6;
constexpr float tallestFader = 170, roomAroundStrips = 50;
constexpr int iconSize = 8;

/// What differs between the compact and the normal layout.
struct Spacing {
    float curveHeight, aroundKnob, aboveFader, belowFader;
    float stripLift, panLift;
    int bracketDrop;
    float reverbShare, effectsShare; // Of the height: where the reverb ends, and where the room does.
    // decayDrop counts from the reverb's top, and roomPopupLift raises the room's popup from the
    // height below its button at which the reverb's popup opens.
    float reverbDrop, roomDrop, decayDrop, roomPopupLift;
    float tonePitch;
};

constexpr Spacing normalSpacing{.curveHeight = 40,
                                .aroundKnob = 16,
                                .aboveFader = 10,
                                .belowFader = 30,
                                .stripLift = 0,
                                .panLift = 0,
                                .bracketDrop = 38,
                                .reverbShare = 0.35f,
                                .effectsShare = 0.65f,
                                .reverbDrop = 8,
                                .roomDrop = 2,
                                .decayDrop = 69,
                                .roomPopupLift = 70,
                                .tonePitch = 82};

constexpr Spacing compactSpacing{.curveHeight = 30,
                                 .aroundKnob = 7,
                                 .aboveFader = 5,
                                 .belowFader = 10,
                                 .stripLift = 15,
                                 .panLift = 20,
                                 .bracketDrop = 32,
                                 .reverbShare = 0.43f,
                                 .effectsShare = 0.76f,
                                 .reverbDrop = 0,
                                 .roomDrop = 0,
                                 .decayDrop = 67,
                                 .roomPopupLift = 170,
                                 .tonePitch = 78};

/// The lines that divide the page into its sections.
struct Sections {
    // A page smaller than the minimum is laid out at the minimum size; pageRight alone keeps the
    // real width.
    Sections(int pageWidth, int pageHeight, const Spacing& spacing)
        : width(static_cast<float>(std::max(smallestWidth, pageWidth))),
          height(static_cast<float>(std::max(smallestHeight, pageHeight))),
          pageRight(static_cast<float>(pageWidth)),
          roomTop(height * spacing.reverbShare),
          voiceTop(height * spacing.effectsShare) {}

    // Declared before the members below, whose initialisers read them: members are initialised in
    // order of declaration.
    float width, height, pageRight, roomTop, voiceTop;

    // The columns keep the proportions that they have at the smallest width.
    float scale = width / smallestWidth;
    float masterLeft = 580 * scale, effectsLeft = 670 * scale, toneLeft = 894 * scale;

    // At width 1024 the compact split is 670 + 224 * 0.45 = 770.8, within the effects column; the
    // normal one is (670 + 1024) / 2 = 847, the middle of the wider row that runs to the page's
    // edge.
    float compactVoiceSplit = effectsLeft + (toneLeft - effectsLeft) * 0.45f;
    float normalVoiceSplit = (effectsLeft + pageRight) / 2;
};

// Position and size are cut separately, so a control's size does not vary with the fraction of its
// position.
Area wholePixels(float x, float y, float width, float height) {
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

Area knobAround(float x, float y, float size = smallKnob) {
    return wholePixels(x - size / 2, y - size / 2, size, size);
}

// The offsets stack downwards from top: curve, knob, meter, fader. In the normal layout the last
// three are 56, 120 and 135, so a page 476 high has 261 left for the fader, which is capped at
// 170, and top becomes 141 / 2 = 70.5.
void placeMixer(GlobalLayout& layout, const Sections& sections, const Spacing& spacing) {
    const float knobOffset = spacing.curveHeight + spacing.aroundKnob;
    const float meterOffset = knobOffset + smallKnob + spacing.aroundKnob;
    const float faderOffset = meterOffset + meterHeight + spacing.aboveFader;
    // On the lowest compact page, 271, this is 271 - 50 - 102 - 10 = 109, so the fader's height
    // stays positive.
    const float faderHeight =
        std::min(tallestFader, sections.height - roomAroundStrips - faderOffset - spacing.belowFader);
    const float top = (sections.height - faderOffset - faderHeight - spacing.belowFader) / 2 - spacing.stripLift;

    const auto faderAt = [&](float x) { return wholePixels(x, top + faderOffset, stripWidth, faderHeight); };
    // The lift raises the left master meter by 6, one pixel clear of the right one, as a meter is
    // 5 high.
    const auto meterAt = [&](float x, float lift = 0) {
        return wholePixels(x + (stripWidth - meterWidth) / 2, top + meterOffset - lift, meterWidth, meterHeight);
    };

    for (std::size_t i = 0; i < layout.strips.size(); ++i) {
        // At width 1024 the first strip starts at (580 - 480) / 2 = 50 and the fourth, the first
        // one-shot, at 50 + 216 + 16 = 282.
        const float x = (sections.masterLeft - stripBlockWidth) / 2 + stripPitch * static_cast<float>(i) +
                        (i >= GlobalLayout::firstOneShotStrip ? oneShotGap : 0);
        const Area fader = faderAt(x);
        layout.strips[i] = {.curve = wholePixels(x, top, stripWidth, spacing.curveHeight),
                            .knob = wholePixels(x, top + knobOffset, smallKnob, smallKnob),
                            .meter = meterAt(x),
                            .fader = fader,
                            .icon = {fader.getCentreX() - iconSize / 2, fader.getBottom() - 2, iconSize, iconSize}};
    }

    const float masterX = (sections.masterLeft + sections.effectsLeft - stripWidth) / 2;
    layout.pan = wholePixels(masterX, top + spacing.curveHeight - spacing.panLift, smallKnob, smallKnob);
    layout.leftMeter = meterAt(masterX, stereoMeterPitch);
    layout.rightMeter = meterAt(masterX);
    layout.masterFader = faderAt(masterX);
}

// The base line is split around its centre to leave 80 pixels for the caption. With the one-shot
// faders from 282 to 546, it runs from 280 to 373 and from 453 to 546.
void placeOneShotBracket(GlobalLayout& layout, const Spacing& spacing) {
    constexpr int tickHeight = 6, captionHalfWidth = 40, captionHeight = 10;
    const Area first = layout.strips[GlobalLayout::firstOneShotStrip].fader;
    const int left = first.getX() - 2, right = layout.strips.back().fader.getRight();
    const int top = first.getBottom() + spacing.bracketDrop;

    const Area base{left, top + tickHeight, right - left, 1};
    layout.oneShotBracket = {{left, top, 1, tickHeight},
                             {right, top, 1, tickHeight},
                             base.withRight(base.getCentreX() - captionHalfWidth),
                             base.withLeft(base.getCentreX() + captionHalfWidth)};
    layout.oneShotCaption = {left, top + 1, right - left, captionHeight};
}

// pageTop carries a popup from page to window coordinates; the other areas stay in the page's.
void placeEffects(GlobalLayout& layout, const Sections& sections, const Spacing& spacing, int pageTop) {
    constexpr float blockWidth = 186, reverbHeight = 105, roomHeight = 76;
    constexpr float switchSize = 30, chooserWidth = 122, chooserHeight = 32, chooserDrop = 29, levelDrop = 10;
    constexpr float popupDrop = chooserDrop + chooserHeight + 5;

    const float left = (sections.effectsLeft + sections.toneLeft - blockWidth) / 2;
    const auto effectAt = [&](float top, juce::Point<float> popupShift, float popupHeight) {
        return GlobalLayout::Effect{
            .onOff = wholePixels(left, top, switchSize, switchSize),
            .chooser = wholePixels(left, top + chooserDrop, chooserWidth, chooserHeight),
            .level = wholePixels(left + blockWidth - smallKnob, top + levelDrop, smallKnob, smallKnob),
            .popup = wholePixels(left + popupShift.x, static_cast<float>(pageTop) + top + popupDrop + popupShift.y,
                                 chooserWidth, popupHeight)};
    };

    // On a page 476 high in a window of 540, the reverb's top is (166.6 - 105) / 2 + 8 = 38.8 and
    // its popup opens at 64 + 38.8 + 66, cut to 168.
    const float reverbTop = (sections.roomTop - reverbHeight) / 2 + spacing.reverbDrop;
    layout.reverb = effectAt(reverbTop, {}, 164);
    layout.decay = wholePixels(left, reverbTop + spacing.decayDrop, 127, 40);

    // The nine rooms would not fit below their button, so they open beside it.
    const float roomTop = (sections.roomTop + sections.voiceTop - roomHeight) / 2 + spacing.roomDrop;
    layout.room = effectAt(roomTop, {chooserWidth, -spacing.roomPopupLift}, 242);
}

void placeToneAndVoice(GlobalLayout& layout, const Sections& sections, const Spacing& spacing) {
    const float toneX = (sections.toneLeft + sections.width) / 2;
    // In the compact layout the voice row ends at the tone column, which then has the full height;
    // in the normal one it runs beneath.
    const float toneY = (layout.compact ? sections.height : sections.voiceTop) / 2;
    layout.treble = knobAround(toneX, toneY - spacing.tonePitch);
    layout.mid = knobAround(toneX, toneY);
    layout.bass = knobAround(toneX, toneY + spacing.tonePitch);

    const float voiceY = (sections.voiceTop + sections.height) / 2;
    if (layout.compact) {
        constexpr float fromRight = 34; // The labels are on the left.
        layout.pitch = knobAround(sections.compactVoiceSplit - fromRight, voiceY);
        layout.harmonics = knobAround(sections.toneLeft - fromRight, voiceY);
    } else {
        constexpr float lift = 8; // The labels are below.
        layout.pitch = knobAround((sections.effectsLeft + sections.normalVoiceSplit) / 2, voiceY - lift, mediumKnob);
        layout.harmonics = knobAround((sections.normalVoiceSplit + sections.pageRight) / 2, voiceY - lift, mediumKnob);
    }
}

std::vector<Area> makeSeparators(const Sections& sections, bool compact) {
    // Setting the bottom afterwards, rather than passing a height, makes the line end on the pixel
    // that the bottom itself is cut to: from 309.4 to 476, a cut height of 166 would stop one
    // short.
    const auto vertical = [](float x, float top, float bottom) {
        return wholePixels(x, top, 1, 0).withBottom(static_cast<int>(bottom));
    };
    const auto fromEffectsLeft = [&](float y, float right) {
        return wholePixels(sections.effectsLeft, y, 0, 1).withRight(static_cast<int>(right));
    };
    return {
        vertical(sections.masterLeft, 0, sections.height),
        vertical(sections.effectsLeft, 0, sections.height),
        vertical(sections.toneLeft, 0, compact ? sections.height : sections.voiceTop),
        vertical(compact ? sections.compactVoiceSplit : sections.normalVoiceSplit, sections.voiceTop, sections.height),
        fromEffectsLeft(sections.roomTop, sections.toneLeft),
        fromEffectsLeft(sections.voiceTop, compact ? sections.toneLeft : sections.pageRight)};
}

} // namespace

GlobalLayout::GlobalLayout(int pageWidth, int pageHeight, int windowHeight)
    : compact(windowHeight < lowestNormalWindow) {
    const Spacing& spacing = compact ? compactSpacing : normalSpacing;
    const Sections sections(pageWidth, pageHeight, spacing);
    placeMixer(*this, sections, spacing);
    placeOneShotBracket(*this, spacing);
    // The difference is the page's top, provided that the page reaches the window's bottom.
    placeEffects(*this, sections, spacing, windowHeight - pageHeight);
    placeToneAndVoice(*this, sections, spacing);
    separators = makeSeparators(sections, compact);
}

} // namespace vispel
