/*
 * Drives buttons, switches, list buttons, steppers and resize handles with a simulated mouse and
 * checks what they report and draw. The fixtures are themselves the delegates of their widgets and
 * log the reports in a vector, so a test compares one ordered log with the expected sequence, and
 * a surplus report fails like a missing one. Drawing is checked by measuring the area that one
 * colour covers in a snapshot, which is why the images are plain blocks of colour.
 */
#include "tests/support/Mouse.h"
#include "tests/support/Painting.h"
#include "widgets/kit/QSListButton.h"
#include "widgets/kit/QSSwitchButton.h"
#include "widgets/kit/Resizer.h"
#include "widgets/kit/Stepper.h"

#include <gmock/gmock.h>

namespace vispel {
namespace {

using namespace test;
using testing::ElementsAre;
using Area = juce::Rectangle<int>;

const juce::Colour red = juce::Colours::red, blue = juce::Colours::blue;

// Delegate and callback write to the same log, which makes their order checkable as well as their
// number.
struct Buttons : testing::Test, QSButton::Delegate, QSSwitchButton::Delegate {
    Buttons() {
        button->setImages(solidImage(red), 10, 6, this);
        button->onClick = [this](QSButton*) { calls.emplace_back("callback"); };
        button->setSize(30, 20);
        toggle->setImages(solidImage(red, 20, 12), solidImage(blue, 20, 12), false, this);
        toggle->onToggle = [this](QSSwitchButton*, bool) { calls.emplace_back("callback"); };
        toggle->setSize(30, 20);
    }

    void buttonClicked(QSButton*) override {
        calls.emplace_back("clicked");
        // The sender is still handling its click when it is freed here, so after this call returns
        // it must not touch its own members.
        if (delegateDestroysSender)
            button.reset();
    }

    void switchChanged(QSSwitchButton*, bool state) override {
        calls.emplace_back(state ? "on" : "off");
        if (delegateDestroysSender)
            toggle.reset();
    }

    // Samples the middle of the 30 by 20 button, a point covered by the centred 10 by 6 image.
    float opacityOfButton() { return snapshotOf(*button).getPixelAt(15, 10).getFloatAlpha(); }

    std::unique_ptr<QSButton> button = std::make_unique<QSButton>();
    std::unique_ptr<QSSwitchButton> toggle = std::make_unique<QSSwitchButton>();
    std::vector<std::string> calls;
    bool delegateDestroysSender = false;
};

TEST_F(Buttons, AReleaseUpToTheFarEdgesTellsTheDelegateThenTheCallback) {
    // Of three presses only the last one counts: x = 31 and y = -1 are outside, while (30, 20),
    // equal to width and height, is still inside.
    for (juce::Component* widget : std::initializer_list<juce::Component*>{button.get(), toggle.get()})
        Mouse(*widget).press().at(31, 20).release().press().at(5, -1).release().press().at(30, 20).release();
    EXPECT_THAT(calls, ElementsAre("clicked", "callback", "on", "callback"));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(Buttons, MayBeDestroyedByTheirDelegate) {
    delegateDestroysSender = true;
    Mouse(*button).click();
    Mouse(*toggle).click();
    // The missing "callback" entries show that a destroyed sender does not go on to its callback.
    EXPECT_THAT(calls, ElementsAre("clicked", "on"));
}

TEST_F(Buttons, DisabledButtonIsDimAndDeafButADisabledSwitchWorks) {
    juce::Component parent;
    parent.addAndMakeVisible(*button);
    parent.addAndMakeVisible(*toggle);
    // Neither widget is disabled itself; in JUCE a component counts as disabled as soon as a
    // parent is.
    parent.setEnabled(false);
    Mouse(*button).click();
    Mouse(*toggle).click();
    EXPECT_THAT(calls, ElementsAre("on", "callback"));
    EXPECT_NEAR(opacityOfButton(), 0.3f, 0.01f);
}

TEST_F(Buttons, PressShowsThePressedImageOrElseDims) {
    EXPECT_EQ(extentOf(red, snapshotOf(*button)), Area(10, 7, 10, 6));
    Mouse(*button).press();
    EXPECT_NEAR(opacityOfButton(), 0.8f, 0.01f);
    // The mouse was never released, so the new pressed image shows at once, and in place of the
    // dimming.
    button->setImages(solidImage(red), 10, 6, this, solidImage(blue));
    EXPECT_EQ(extentOf(blue, snapshotOf(*button)), Area(10, 7, 10, 6));
}

TEST_F(Buttons, SwitchShowsItsStateAtHalfSizeAndRepaintsOnlyForAnother) {
    RepaintWatcher watcher(*toggle);
    // The switch is already off, so this must cause no repaint.
    toggle->setState(false);
    EXPECT_EQ(watcher.takeDirtyArea(), Area());
    EXPECT_EQ(extentOf(blue, snapshotOf(*toggle)), Area(10, 7, 10, 6));
    toggle->setState(true);
    EXPECT_EQ(watcher.takeDirtyArea(), toggle->getLocalBounds());
    EXPECT_EQ(extentOf(red, snapshotOf(*toggle)), Area(10, 7, 10, 6));
}

TEST_F(Buttons, SwitchThatLacksAnImageWritesItsState) {
    // Only the off image is missing and the switch is on, yet no red appears: one missing image
    // makes both states use text.
    toggle->setImages(solidImage(red), {}, true, this);
    const juce::Image on = snapshotOf(*toggle);
    toggle->setState(false);
    EXPECT_EQ(extentOf(red, on), Area());
    EXPECT_FALSE(looksTheSame(on, snapshotOf(*toggle)));
}

TEST(QSListButton, ScalesItsIconToItsHeightAndAlignsIt) {
    using Alignment = QSListButtonStyle::IconAlignment;
    // The 20 by 10 icon grows to 48 by 24 in a button 30 high, keeping its proportions. Centred, x
    // is (100 - 48) / 2 = 26; y is (30 - 24) / 2 = 3, plus the offset of 1.
    for (const auto& row : {std::pair{Alignment::left, 0}, {Alignment::centred, 26}, {Alignment::right, 52}}) {
        QSListButtonStyle style;
        style.showIcon = true;
        style.iconAlignment = row.first;
        style.iconOffset = {0, 1};
        QSListButton button;
        button.setSize(100, 30);
        button.setStyle(style);
        button.setIcon(solidImage(red), 20, 10);
        EXPECT_EQ(extentOf(red, snapshotOf(button)), Area(row.second, 4, 48, 24));
    }
}

TEST(QSListButton, KeepsALongTextClearOfTheIconOnItsRight) {
    QSListButton button;
    button.setSize(100, 30);
    button.setStyle({.textColour = blue,
                     .font = juce::Font(24.0f, juce::Font::bold),
                     .justification = juce::Justification::centredLeft,
                     .textInset = {},
                     .showIcon = true,
                     .iconAlignment = QSListButtonStyle::IconAlignment::right,
                     .iconOffset = {}});
    // A transparent icon takes up room without adding pixels. Scaled to 24 by 24, it fills x from
    // 76 to 100, so the text must end before 76.
    button.setIcon(solidImage(juce::Colours::transparentBlack), 1, 1);
    button.setText("Cardboard Pipe");
    EXPECT_THAT(extentOf(blue, snapshotOf(button)).getRight(), testing::AllOf(testing::Gt(50), testing::Lt(76)));
}

struct Steppers : testing::Test, Stepper::Delegate {
    Steppers() {
        stepper.setup(this, 5, texts, 0, {}, {});
        stepper.setSize(76, 26);
    }
    void stepperChanged(int id, int value) override { reports.emplace_back(id, value); }

    static constexpr std::array texts{"C", "C#", "D"};
    Stepper stepper;
    std::vector<std::pair<int, int>> reports;
};

TEST_F(Steppers, StopAtBothEnds) {
    // The first click meets the lower end and the third click on the right meets the upper end;
    // neither is reported.
    Mouse::over(stepper, {5, 5}).click();
    Mouse::over(stepper, {70, 5}).click().click().click();
    Mouse::over(stepper, {5, 5}).click();
    EXPECT_THAT(reports, ElementsAre(std::pair{5, 1}, std::pair{5, 2}, std::pair{5, 1}));
    EXPECT_EQ(stepper.getText(), "C#");
}

TEST_F(Steppers, AValueOutsideTheTableShowsNothingAndAClickLeadsBack) {
    // Setting a value is not reported. From 40 a minus click leads to the last entry, 2, and from
    // -7 a plus click leads to the first, 0.
    stepper.setValue(40);
    EXPECT_EQ(stepper.getText(), "");
    Mouse(stepper.minusButton).click();
    stepper.setValue(-7);
    EXPECT_EQ(stepper.getText(), "");
    Mouse(stepper.plusButton).click();
    EXPECT_THAT(reports, ElementsAre(std::pair{5, 2}, std::pair{5, 0}));
}

struct Resizers : testing::Test, Resizer::Delegate {
    Resizers() {
        page.setSize(100, 476);
        page.addAndMakeVisible(handle);
        // The handle is half the size of the 41 by 60 image, rounded down. Its top is 0.4 * 476 +
        // 4 = 194.4, cut to 194.
        handle.setup(solidImage(blue), solidImage(red, 41, 60), &page, this, 0.4f, 0.2f, 0.8f, 4);
        handle.placeAt(10.9f);
    }

    void resizerDragged(float position) override {
        reports.push_back(position);
        // Moves the handle in the middle of its own drag, which must not disturb the positions
        // reported next.
        handle.placeAt(10.9f);
    }

    juce::Component page;
    Resizer handle;
    std::vector<float> reports;
};

TEST_F(Resizers, FollowTheMouseWithinTheirLimitsWhileTheOwnerMovesThem) {
    EXPECT_EQ(handle.getBounds(), Area(10, 194, 20, 30));
    Mouse mouse(handle);
    // 119 of 476 pixels add 0.25 to 0.4. The sideways step reports 0.65 again, and the last two
    // steps overshoot and stop at the limits 0.8 and 0.2.
    mouse.press().dragBy(0, 119).dragBy(9, 0).dragBy(0, 200).dragBy(0, -500);
    EXPECT_EQ(snapshotOf(handle).getPixelAt(5, 5), red);
    mouse.release();
    EXPECT_EQ(snapshotOf(handle).getPixelAt(5, 5), blue);
    EXPECT_THAT(reports, testing::Pointwise(testing::FloatEq(), {0.65f, 0.65f, 0.8f, 0.2f}));
}

TEST_F(Resizers, GiveTheMaximumWhenTheLimitsCross) {
    // The minimum of 0.7 lies above the maximum of 0.3, a case std::clamp leaves undefined; here
    // the maximum wins.
    handle.setup({}, solidImage(red, 41, 60), &page, this, 0.5f, 0.7f, 0.3f, 0);
    Mouse(handle).press().dragBy(0, 10);
    EXPECT_THAT(reports, ElementsAre(0.3f));
}

TEST_F(Resizers, KeepUpInAScaledWindowAndIgnoreADragThatWasEnded) {
    page.setTransform(juce::AffineTransform::scale(2));
    Mouse mouse(handle);
    // At scale 2, 238 mouse pixels are 119 page pixels, hence 0.25 again.
    mouse.press().dragBy(0, 238);
    handle.endDrag();
    mouse.dragBy(0, 10);
    EXPECT_THAT(reports, ElementsAre(testing::FloatEq(0.65f)));
}

} // namespace
} // namespace vispel
