/*
 * Checks the knob, slider and radio buttons that edit a parameter through a delegate. A recorder
 * takes the delegate's place and turns each notification into a line of text, so a whole edit
 * reads as begin, values, end. The tests make sure that gestures are paired even when a widget is
 * disabled or destroyed halfway, that refreshing from the delegate is silent, and that values,
 * positions and pixels agree.
 */
#include "tests/support/Mouse.h"
#include "tests/support/Painting.h"
#include "widgets/kit/QSImageKnob.h"
#include "widgets/kit/QSRadioButtons.h"
#include "widgets/kit/QSSlider.h"

#include <gmock/gmock.h>

namespace vispel {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using Area = juce::Rectangle<int>;

constexpr int alt = juce::ModifierKeys::altModifier;

struct Recorder : QSParameterDelegate {
    void parameterMouseEntered(QSParameterComponent*, int index) override { note("enter " + juce::String(index)); }
    void parameterMouseExited(QSParameterComponent*, int index) override { note("exit " + juce::String(index)); }
    void parameterGestureStarted(QSParameterComponent*, int) override { note("begin"); }
    void parameterValueChanged(QSParameterComponent*, int, float value) override { note(juce::String(value, 4)); }
    void parameterGestureEnded(QSParameterComponent*, int) override { note("end"); }
    float getParameterDefault(int) override { return 0.25f; }
    // Parameter 3, which makeBound() assigns, therefore reads as 0.3, different from the 0.5 the
    // widgets start with.
    float getParameterValue(int index) override { return static_cast<float>(index) / 10; }

    void note(const juce::String& call) {
        calls.push_back(call.toStdString());
        // Runs after the line is stored, so a test can count the calls so far and destroy the
        // widget from inside one of them.
        afterEachCall();
    }

    std::vector<std::string> calls;
    std::function<void()> afterEachCall = [] {};
};

struct ParameterWidgets : testing::Test {
    template <typename Widget>
    std::unique_ptr<Widget> makeBound(int width, int height) {
        auto widget = std::make_unique<Widget>();
        // The delegate is already set when the value is, yet the logs below start empty:
        // setValue() does not notify.
        widget->setDelegate(&recorder);
        widget->setParameterIndex(3);
        widget->setValue(0.5f);
        widget->setSize(width, height);
        return widget;
    }

    Recorder recorder;
};

TEST_F(ParameterWidgets, KnobDragIsOneGestureRelativeFineAndClamped) {
    const auto knob = makeBound<QSImageKnob>(40, 40);
    // Ten pixels up add 0.075 and the 7 sideways add nothing. Alt makes the next ten worth a
    // tenth, 0.0075, without a jump. At the top, each further move reports 1 again.
    Mouse(*knob).press().dragBy(7, -10).holding(alt).dragBy(0, -10).holding(0).dragBy(0, -99).dragBy(0, -1).release();
    EXPECT_THAT(recorder.calls, ElementsAre("begin", "0.5750", "0.5825", "1.0000", "1.0000", "end"));
}

TEST_F(ParameterWidgets, SliderFollowsTheMouseAlongItsOwnAxis) {
    const struct {
        bool horizontal;
        int width, height;
        float expected;
    } cases[] = {{true, 100, 20, 0.62f}, {false, 20, 200, 0.47f}, {false, 20, 30, 0.4f}};
    for (const auto& row : cases) {
        QSSlider slider;
        slider.setup(0, nullptr, {}, 10, 10, row.horizontal);
        slider.setSize(row.width, row.height);
        Mouse(slider).press().dragBy(12, 6).release();
        EXPECT_FLOAT_EQ(slider.getValue(), row.expected);
    }
}

TEST_F(ParameterWidgets, WheelHasNoGestureAndDoubleClickRestoresTheDefaultInOne) {
    const auto knob = makeBound<QSImageKnob>(40, 40);
    // Half a wheel unit is worth 0.1, or 0.01 with alt. Each of the two presses in a double click
    // makes an empty gesture before the one that carries the default.
    Mouse(*knob).wheel(0.5f).holding(alt).wheel(-0.5f).doubleClick();
    EXPECT_THAT(recorder.calls,
                ElementsAre("0.6000", "0.5900", "begin", "end", "begin", "end", "begin", "0.2500", "end"));
}

TEST_F(ParameterWidgets, DisabledControlIgnoresTheMouseButEndsTheGestureItBegan) {
    const auto knob = makeBound<QSImageKnob>(40, 40);
    Mouse mouse(*knob);
    mouse.press();
    // Disabled between press and release: the drag is dropped, but the release still has to send
    // the end that matches the begin.
    knob->setEnabled(false);
    mouse.dragBy(0, -10).release().wheel(1).doubleClick();
    EXPECT_THAT(recorder.calls, ElementsAre("begin", "end"));
}

TEST_F(ParameterWidgets, HoverIsReportedAndRepaintsWhileEnabled) {
    const auto knob = makeBound<QSImageKnob>(40, 40);
    RepaintWatcher watcher(*knob);
    Mouse(*knob).enter().exit();
    EXPECT_EQ(watcher.takeDirtyArea(), knob->getLocalBounds());
    // Disabling may itself repaint, so that area is taken and dropped before hovering is tried.
    knob->setEnabled(false);
    (void)watcher.takeDirtyArea();
    Mouse(*knob).enter().exit();
    EXPECT_EQ(watcher.takeDirtyArea(), Area());
    EXPECT_THAT(recorder.calls, ElementsAre("enter 3", "exit 3"));
}

TEST_F(ParameterWidgets, DestroyedAtAnyPointOfAnEditLeavesNoGestureOpen) {
    // The double click makes seven calls and the press the eighth, so the widget dies once at each
    // of them. When it dies inside a gesture, the end must still be sent.
    for (std::size_t fatalCall = 1; fatalCall <= 8; ++fatalCall) {
        auto slider = makeBound<QSSlider>(20, 100);
        recorder.calls.clear();
        recorder.afterEachCall = [&] {
            if (recorder.calls.size() == fatalCall)
                slider.reset();
        };
        Mouse(*slider).doubleClick().press().dragBy(0, 5).release();
        EXPECT_EQ(slider, nullptr);
        EXPECT_EQ(std::ranges::count(recorder.calls, "begin"), std::ranges::count(recorder.calls, "end")) << fatalCall;
    }
}

TEST_F(ParameterWidgets, RefreshReachesNestedBoundWidgetsSilentlyAndRepaintsOnlyChanges) {
    juce::Component root, box;
    const auto bound = makeBound<QSSlider>(20, 50), unbound = makeBound<QSSlider>(90, 90);
    QSSlider withoutDelegate;
    withoutDelegate.setParameterIndex(1);
    unbound->setParameterIndex(QSParameterComponent::unbound);
    root.setSize(100, 100);
    box.setSize(100, 100);
    root.addAndMakeVisible(box);
    // The unbound slider is 90 by 90, so a needless repaint of it would enlarge the dirty area
    // checked below.
    for (QSSlider* slider : {bound.get(), unbound.get(), &withoutDelegate})
        box.addAndMakeVisible(slider);

    RepaintWatcher watcher(root);
    refreshParameterComponents(root);
    EXPECT_EQ(bound->getValue(), 0.3f);
    EXPECT_EQ(watcher.takeDirtyArea(), bound->getBounds());
    refreshParameterComponents(root);
    EXPECT_EQ(watcher.takeDirtyArea(), Area());
    EXPECT_THAT(recorder.calls, IsEmpty());

    bound->setValue(1);
    // With true the change is reported as well. The second call finds the value already equal,
    // returns false and reports nothing.
    EXPECT_TRUE(bound->updateFromDelegate(true));
    EXPECT_FALSE(bound->updateFromDelegate(true));
    EXPECT_THAT(recorder.calls, ElementsAre("0.3000"));
}

TEST(QSImageKnob, PointerTurnsClockwiseWithOrWithoutAnImage) {
    const juce::Colour pointer{0xfff0f0f0};
    juce::Image cap(juce::Image::ARGB, 120, 120, true);
    // The mark is centred at (60, 10), which becomes (30, 5) in a knob of half the size.
    cap.clear({55, 5, 10, 10}, pointer);

    const struct {
        float value;
        juce::Point<int> expected;
    } cases[] = {{0, {12, 47}}, {0.5f, {30, 5}}, {1, {47, 47}}};
    for (const juce::Image& image : {cap, juce::Image()}) {
        for (const auto& row : cases) {
            QSImageKnob knob;
            knob.knobImage = image;
            knob.setSize(60, 60);
            knob.setValue(row.value);
            EXPECT_TRUE(extentOf(pointer, snapshotOf(knob)).contains(row.expected)) << row.value;
        }
    }
}

TEST(QSSlider, DrawsThumbOverTrackWithTheTopAsOne) {
    QSSlider slider;
    slider.setup(0, nullptr, solidImage(juce::Colours::red), 20, 10, false, solidImage(juce::Colours::blue), 4.9f);
    slider.setSize(40, 100);
    slider.setValue(1);
    EXPECT_EQ(extentOf(juce::Colours::red, snapshotOf(slider)), Area(10, 0, 20, 10));
    // The track runs from 5 to 95, half a thumb short of each end. The thumb is drawn over it and
    // hides the part above 10.
    EXPECT_EQ(extentOf(juce::Colours::blue, snapshotOf(slider)), Area(18, 10, 4, 85));

    slider.setup(0, nullptr, {}, 10, 20, true);
    slider.setSize(100, 40);
    EXPECT_EQ(extentOf(juce::Colour{0xff333333}, snapshotOf(slider)), Area(5, 10, 95, 20)) << "the fallback";
}

struct RadioGroup : ParameterWidgets, QSRadioButtons::MouseDelegate {
    RadioGroup() {
        for (const float gap : {-3.0f, 2.0f, 0.0f})
            group->addButton(solidImage(juce::Colours::grey), solidImage(juce::Colours::red), {}, 26, 32, gap);
        // The group got its size before it had buttons, so the layout has to be run again.
        group->resized();
    }

    void radioMouseEnter(QSRadioButtons*, int index) override { recorder.note("enter " + juce::String(index)); }
    void radioMouseExit(QSRadioButtons*, int index) override { recorder.note("exit " + juce::String(index)); }
    auto& button(std::size_t index) { return findChild<QSRadioButtons::RadioButton>(*group, index); }

    std::unique_ptr<QSRadioButtons> group = makeBound<QSRadioButtons>(80, 32);
};

TEST_F(RadioGroup, MapsValuesAndButtonsByItsMode) {
    using Mode = QSRadioButtons::MappingMode;
    const struct {
        Mode mode;
        float value;
        int index;
        // With three buttons, nearestStep rounds 0.25 * 2 = 0.5 up to 1. nearestShare rounds 1 * 3
        // to 3, held at 2, and stepBelow cuts 0.99 * 2 = 1.98 to 1.
        float valueOfLast;
    } cases[] = {{Mode::nearestStep, 0.25f, 1, 1},
                 {Mode::nearestShare, 1, 2, 2.0f / 3},
                 {Mode::nearestShare, 0.2f, 1, 2.0f / 3},
                 {Mode::stepBelow, 0.99f, 1, 1}};
    for (const auto& row : cases) {
        group->mappingMode = row.mode;
        group->setValue(row.value);
        EXPECT_EQ(group->getSelectedIndex(), row.index) << row.value;
        // In the second case button 2 is selected already, yet the value still changes from 1 to 2
        // / 3.
        group->selectIndex(2);
        EXPECT_EQ(group->getValue(), row.valueOfLast);
    }
}

TEST_F(RadioGroup, ReportsAClickOnAnotherButtonAsOneGesture) {
    group->mouseDelegate = this;
    EXPECT_EQ(group->syncSelectedIndex(), 1);
    Mouse(button(1)).click();
    // The button is 26 wide and x = 26 counts as outside, so this release selects nothing and
    // opens no gesture.
    Mouse(button(0)).press().at(26, 5).release();
    Mouse(button(2)).enter().click().exit();
    EXPECT_THAT(recorder.calls, ElementsAre("enter 2", "begin", "1.0000", "end", "exit 2"));
    // The third button starts at 26 - 3 + 26 + 2 = 51.
    EXPECT_EQ(extentOf(juce::Colours::red, snapshotOf(*group)), Area(51, 0, 26, 32));
}

TEST_F(RadioGroup, InAColumnTheGapBelongsToTheButtonAndTheEleventhIsIgnored) {
    for (int i = 0; i < 8; ++i)
        group->addButton({}, {}, {}, 10, 10, 0);
    group->vertical = true;
    group->resized();
    // The first button is 32 - 3 = 29 high, and the second 32 + 2 = 34.
    EXPECT_EQ(button(1).getBounds(), Area(0, 29, 26, 34));
    EXPECT_EQ(group->getNumChildComponents(), 10);
    EXPECT_FALSE(looksTheSame(snapshotOf(button(3)), snapshotOf(button(4)))) << "each shows its own letter";
}

} // namespace
} // namespace vispel
