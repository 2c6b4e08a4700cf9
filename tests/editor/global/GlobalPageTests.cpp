/*
 * Checks the global page: where its controls lie, how they exchange values with the processor, and
 * how its meters, curves and sliders are drawn. Controls are mostly found by parameter index or by
 * the bounds that a GlobalLayout of the same size computes, so the tests need no IDs. Values are
 * set on the processor and read from the page after a tick, or set with the mouse and read from
 * the processor.
 */
#include "tests/editor/OpenWindow.h"

namespace vispel {
namespace {

using namespace test;

struct GlobalPage : OpenWindow {
    GlobalPage() { showTab(globalTab); }

    GlobalTab& page() { return inWindow<GlobalTab>(); }

    // Bounds are relative to the parent and must match exactly, so this works only while the
    // window has the size that layout was made for.
    template <typename Type>
    Type& at(Area bounds) {
        return findChildWhere<Type>(page(), [&](Type& child) { return child.getBounds() == bounds; });
    }

    // The page's width and height and the window's height: 540 less the 64-pixel header leaves
    // 476.
    const GlobalLayout layout{1024, 476, 540};
};

TEST_F(GlobalPage, EachParameterHasItsControlInTheNormalAndTheCompactLayout) {
    // Both columns are in the page's own coordinates, so the header's change from 64 to 48 pixels
    // does not show in them. In the compact layout the pitch and harmonics knobs also shrink, from
    // 64 to 48 pixels.
    const struct {
        int index;
        Area normal, compact;
    } cases[] = {{parameter::brushGain, {50, 205, 48, 170}, {50, 122, 48, 170}},
                 {parameter::brushOffCurve, {194, 126, 48, 48}, {194, 57, 48, 48}},
                 {parameter::oneShot1Gain, {282, 205, 48, 170}, {282, 122, 48, 170}},
                 {parameter::oneShot4Curve, {498, 126, 48, 48}, {498, 57, 48, 48}},
                 {parameter::mainVolume, {601, 205, 48, 170}, {601, 122, 48, 170}},
                 {parameter::pan, {601, 110, 48, 48}, {601, 30, 48, 48}},
                 {parameter::reverbLevel, {827, 48, 48, 48}, {827, 33, 48, 48}},
                 {parameter::reverbDecay, {689, 107, 127, 40}, {689, 90, 127, 40}},
                 {parameter::roomLevel, {827, 212, 48, 48}, {827, 181, 48, 48}},
                 {parameter::trebleGain, {935, 48, 48, 48}, {935, 74, 48, 48}},
                 {parameter::midsGain, {935, 130, 48, 48}, {935, 152, 48, 48}},
                 {parameter::bassGain, {935, 212, 48, 48}, {935, 230, 48, 48}},
                 {parameter::pitch, {726, 352, 64, 64}, {712, 285, 48, 48}},
                 {parameter::harmonics, {903, 352, 64, 64}, {836, 285, 48, 48}}};
    for (const auto& row : cases)
        EXPECT_EQ(controlFor(row.index).getBounds(), row.normal) << row.index;
    window->setSize(1024, 400);
    for (const auto& row : cases)
        EXPECT_EQ(controlFor(row.index).getBounds(), row.compact) << row.index;
}

TEST_F(GlobalPage, NoControlOverlapsAnotherOrLeavesThePageAtAnySize) {
    // The heights include the smallest, 335, and the first with the tall header, 401, where the
    // page has only 337 pixels.
    for (const Area size : {Area(1024, 335), Area(1024, 401), Area(1024, 539), Area(1024, 540), Area(1500, 900)}) {
        window->setBounds(size);
        juce::RectangleList<int> taken;
        for (const juce::Component* control : page().getChildren()) {
            const Area bounds = control->getBounds().reduced(1); // A switch and its chooser share one line of pixels.
            EXPECT_TRUE(page().getLocalBounds().contains(bounds) && !taken.intersectsRectangle(bounds))
                << bounds.toString() << " in " << size.toString();
            taken.add(bounds);
        }
    }
}

TEST_F(GlobalPage, PopupsFollowTheHeaderWhenThePageKeepsItsSize) {
    window->setSize(1024, 400);
    mouseOver(findChild<QSListButton>(page())).click();
    const Area underCompactHeader = inWindow<QSList>().getBounds();
    // The page is 400 - 48 = 352 pixels high before and 416 - 64 = 352 after, so it is moved but
    // not resized. A popup placed only on a resize would stay 16 pixels too high.
    window->setSize(1024, 416);
    EXPECT_EQ(inWindow<QSList>().getBounds(), underCompactHeader.translated(0, 16));
}

TEST_F(GlobalPage, RoomAndReverbControlsWriteTheProcessorAndFollowAStateLoad) {
    // These references are used again after the load, which therefore has to update the controls
    // in place and not rebuild the page.
    auto &roomButton = at<QSListButton>(layout.room.chooser), &reverbButton = at<QSListButton>(layout.reverb.chooser);
    auto &roomSwitch = at<QSSwitchButton>(layout.room.onOff), &reverbSwitch = at<QSSwitchButton>(layout.reverb.onOff);
    mouseOver(reverbSwitch).click();
    EXPECT_TRUE(processor.isReverbOff());
    EXPECT_FALSE(processor.isRoomOff());
    // Saved with the reverb off and the room on; the steps below reverse both, so the load has
    // something to undo in each.
    const juce::MemoryBlock before = saveState();

    choose(roomButton, "Workshop");
    choose(reverbButton, "Container box");
    mouseOver(roomSwitch).click();
    mouseOver(reverbSwitch).click();
    EXPECT_EQ(processor.getRoomIndex(), 8);
    EXPECT_EQ(processor.getReverbCharacter(), 5);
    EXPECT_TRUE(processor.isRoomOff());
    EXPECT_FALSE(processor.isReverbOff());

    loadState(before);
    EXPECT_EQ(roomButton.getText(), "Studio");
    EXPECT_EQ(reverbButton.getText(), "Classic Hall");
    // A switch that is set means off: its state agrees with isRoomOff() and isReverbOff().
    EXPECT_FALSE(roomSwitch.getState());
    EXPECT_TRUE(reverbSwitch.getState());
}

TEST_F(GlobalPage, MetersTakeTheirOwnPeaksAndFallOneDecibelATick) {
    const struct {
        std::atomic<float>& peak;
        Area meter;
    } cases[] = {{processor.engine.brushPeak, layout.strips[0].meter},
                 {processor.engine.sampler.keySetPeaks[key_set::brushOn], layout.strips[1].meter},
                 {processor.engine.sampler.keySetPeaks[key_set::oneShot4], layout.strips[6].meter},
                 {processor.outputPeakLeft, layout.leftMeter},
                 {processor.outputPeakRight, layout.rightMeter}};
    for (const auto& row : cases) {
        row.peak = 0.1f;
        tick();
        // 20 log10(0.1) = -20. The tick also has to use up the peak: if it stayed at 0.1, the
        // meter would be held at -20 and not reach -23 three ticks later.
        EXPECT_FLOAT_EQ(at<QSMeters>(row.meter).getLevelDb(), -20);
        tick(3);
        EXPECT_FLOAT_EQ(at<QSMeters>(row.meter).getLevelDb(), -23);
    }

    for (const auto& row : cases)
        row.peak = 1;
    // The peaks stand at 1 when the new window opens, yet its meters must begin at the bottom and
    // not jump to 0 dB.
    open();
    for (const auto& row : cases)
        EXPECT_EQ(at<QSMeters>(row.meter).getLevelDb(), -100) << "a peak from before the window opened";
}

TEST_F(GlobalPage, IsUpToDateAtTheMomentItIsShown) {
    showTab(sequencerTab);
    parameterAt(parameter::reverbDecay).setValue(0.5f);
    // This tick comes while the page is hidden, and none follows once it is shown, so showing the
    // page must itself refresh the readout.
    tick();
    showTab(globalTab);
    EXPECT_EQ(findChild<ParameterSlider>(page()).getReadout(), "2.550 s");
}

TEST_F(GlobalPage, CurveDisplayBendsWithItsParameter) {
    auto& display = at<DynamicsCurve>(layout.strips[3].curve);
    for (const auto& row : {std::pair{0.25f, 0.65}, {0.5f, 1.0}, {0.75f, 2.0}}) {
        parameterAt(parameter::oneShot1Curve).setValue(row.first);
        tick();
        // Column 24 stands for an input of 0.5, and the curve raises it to the given exponent
        // within 30 pixels below a margin of 5. Exponent 1 gives 0.5 * 30 + 5 = 20, exponent 2
        // gives 27.5, cut to 27, and 0.65 gives 15.
        const auto y = static_cast<int>((1 - std::pow(0.5, row.second)) * 30 + 5);
        const juce::Image picture = snapshotOf(display);
        const auto lightAt = [&](int atY) { return picture.getPixelAt(24, atY).getBrightness(); };
        // The line must be more than twice as bright as the picture three pixels above and below
        // it, which tolerates soft edges but not a line in the wrong place.
        EXPECT_GT(lightAt(y), 2 * std::max(lightAt(y - 3), lightAt(y + 3))) << row.first;
    }
}

TEST(ParameterSlider, ThumbHangsBelowTheTrackWithTheReadoutOnTheRoomierSide) {
    ParameterSlider slider;
    slider.setup(0, nullptr, solidImage(juce::Colours::red), 8, 16, true);
    slider.setSize(128, 40);
    const auto readout = [&] { return extentOf(juce::Colour{0xffeeeeee}, snapshotOf(slider)); };
    // In the middle, the 8-pixel thumb starts at (128 - 8) / 2 = 60, and its top is at half the
    // height of 40.
    EXPECT_EQ(extentOf(juce::Colours::red, snapshotOf(slider)), juce::Rectangle(60, 20, 8, 16));
    EXPECT_NEAR(readout().getRight(), 56, 2);
    // At 0.49 the thumb lies just left of the middle, so the right side has more room and the
    // readout changes over. It keeps about four pixels from the thumb on either side; the
    // tolerance allows for the shapes of the digits.
    slider.setValue(0.49f);
    EXPECT_NEAR(readout().getX(), 71, 2);
}

} // namespace
} // namespace vispel
