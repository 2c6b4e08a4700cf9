/*
 * Tests single widgets without a preset manager around them, mostly by painting them into an image
 * and measuring its pixels. Sizes, peak brightness, opacity and contrast stand in for reference
 * pictures, with some tolerance where text is drawn. Small delegates inside the tests count or
 * record the callbacks. A simulated mouse presses and releases in separate steps, so that a test
 * can look at the widget or change it in between.
 */
#include "tests/support/Mouse.h"
#include "widgets/presets/PMList.h"
#include "widgets/presets/PMLook.h"
#include "widgets/presets/PMRevealButton.h"

#include <gmock/gmock.h>

namespace vispel::test {
namespace {

juce::Image filledWith(juce::Colour colour) {
    juce::Image image{juce::Image::ARGB, 8, 8, false};
    image.clear(image.getBounds(), colour);
    return image;
}

// Where a component that is not opaque paints nothing the picture stays transparent, so alpha
// shows where there is ink.
juce::Image snapshotOf(juce::Component& component) {
    return component.createComponentSnapshot(component.getLocalBounds());
}

// Gives the largest value of `measure` over the pixels. It starts at 0, so a picture without any
// ink gives exactly 0. std::invoke accepts pointers to member functions such as
// &juce::Colour::getFloatAlpha.
template <typename Measure>
float highest(const juce::Image& image, Measure measure) {
    float result = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result = std::max(result, std::invoke(measure, image.getPixelAt(x, y)));
    return result;
}

TEST(PMLook, PicturesHaveTheirSizesAndTheirLettering) {
    const struct {
        const char* name;
        PMButtonImages faces;
        int width;
    } buttons[] = {
        {"save", PMLook::saveButton(), 106},           {"save as", PMLook::saveAsButton(), 144},
        {"load", PMLook::loadButton(), 120},           {"export", PMLook::exportButton(), 136},
        {"cancel", PMLook::cancelButton(), 96},        {"dialog save", PMLook::dialogSaveButton(), 112},
        {"overwrite", PMLook::overwriteButton(), 112}, {"delete", PMLook::deleteButton(), 96},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        for (const juce::Image& face : {button.faces.normal, button.faces.pressed, button.faces.disabled})
            EXPECT_EQ(face.getBounds(), juce::Rectangle(button.width, 48));
        // For the save button, 106 wide, this covers x from 53 to 73. The brightest pixel there
        // belongs to the lettering, which has to be dimmer on the pressed face.
        const juce::Rectangle middle{button.width / 2, 8, 20, 32}; // Beyond the symbol.
        const auto brightness = &juce::Colour::getBrightness;
        EXPECT_GT(highest(button.faces.normal.getClippedImage(middle), brightness), 0.95f);
        EXPECT_LT(highest(button.faces.pressed.getClippedImage(middle), brightness), 0.8f);
    }

    EXPECT_EQ(PMLook::binButton().normal.getBounds(), juce::Rectangle(36, 36));
    EXPECT_EQ(PMLook::frame().centre.getBounds(), juce::Rectangle(32, 32));

    const std::pair<juce::Image, int> captions[] = {
        {PMLook::nameCaption(), 106}, {PMLook::categoryCaption(), 82}, {PMLook::presetCaption(), 60}};
    for (const auto& [caption, width] : captions) {
        EXPECT_EQ(caption.getBounds(), juce::Rectangle(width, 14));
        // A nearly opaque pixel shows that there is lettering at all, and an empty last column
        // shows that it ends within the picture.
        EXPECT_GT(highest(caption, &juce::Colour::getFloatAlpha), 0.9f);
        EXPECT_EQ(highest(caption.getClippedImage({width - 1, 0, 1, 14}), &juce::Colour::getFloatAlpha), 0)
            << "cut off";
    }
}

TEST(PMSimpleButton, ShowsItsStateAndIsClickedOnlyWhileEnabled) {
    struct : PMSimpleButton::Delegate {
        void clicked(PMSimpleButton*) override { ++clicks; }
        int clicks = 0;
    } owner;
    const auto normal = juce::Colours::red, pressed = juce::Colours::lime, disabled = juce::Colours::blue;
    PMSimpleButton button;
    button.setSize(40, 20);
    const auto colourAt = [&](int x) { return snapshotOf(button).getPixelAt(x, 10); };
    EXPECT_EQ(colourAt(20), juce::Colours::black) << "without images";

    // The faces are drawn 10 by 10 in the middle of the 40 by 20 button. They start at x = (40 -
    // 10) / 2 = 15, so pixel 14 is still empty.
    button.setImages({filledWith(normal), filledWith(pressed), filledWith(disabled)}, owner, {10, 10});
    EXPECT_EQ(colourAt(15), normal);
    EXPECT_TRUE(colourAt(14).isTransparent());

    Mouse mouse{button};
    mouse.press();
    EXPECT_EQ(colourAt(20), pressed);
    mouse.release();
    EXPECT_EQ(owner.clicks, 1);

    // Disabling the button while it is held down has to cancel the click, and a full click while
    // it is disabled must not count either. Once enabled it looks normal again, not pressed.
    mouse.press();
    button.setEnabled(false);
    EXPECT_EQ(colourAt(20), disabled);
    mouse.release().click();
    button.setEnabled(true);
    EXPECT_EQ(colourAt(20), normal);
    EXPECT_EQ(owner.clicks, 1);
}

TEST(PMRevealButton, DimsTheNameWhenItIsInvalidOrPressed) {
    struct : PMRevealButton::Delegate {
        void showPresetManager() override { ++shown; }
        void nextPreset() override {}
        void previousPreset() override {}
        bool hasNext() const override { return false; }
        bool hasPrevious() const override { return false; }
        int shown = 0;
    } owner;
    PresetBarStyle style;
    style.font = PMLook::semiBoldFont();
    // The large type gives strokes that cover whole pixels, so the highest alpha equals the
    // opacity of the text. At a small size, blended edges would lower it.
    style.fontSize = 30;
    style.hasArrows = false;
    style.validColour = juce::Colours::white.withAlpha(0.9f);
    style.invalidColour = juce::Colours::white.withAlpha(0.5f);
    PMRevealButton bar{owner, style};
    bar.setSize(208, 34);
    const auto textOpacity = [&] { return highest(snapshotOf(bar), &juce::Colour::getFloatAlpha); };

    // While pressed the name is drawn at 0.7, valid or not.
    Mouse mouse{bar};
    // No preset has been set yet, which counts as invalid.
    EXPECT_NEAR(textOpacity(), 0.5f, 0.02f);
    mouse.press();
    EXPECT_NEAR(textOpacity(), 0.7f, 0.02f);
    // The bar is 34 high, so y = 34 is the first row below it: letting go there must not open the
    // manager.
    mouse.dragTo(100, 34).release();
    EXPECT_EQ(owner.shown, 0);

    LibraryItem item;
    item.valid = true;
    item.name = "Kit";
    bar.setCurrentPreset(item);
    EXPECT_NEAR(textOpacity(), 0.9f, 0.02f);
    // A fresh mouse, since the first one was left outside the bar.
    Mouse overName{bar};
    overName.press();
    EXPECT_NEAR(textOpacity(), 0.7f, 0.02f);
    overName.release();
    EXPECT_EQ(owner.shown, 1);
}

TEST(PMList, ALongNameStopsShortOfTheBin) {
    struct : PMList::Delegate {
        void listItemSelected(PMList::Kind, int) override {}
        void listItemAction(PMList::Kind, int) override {}
    } owner;
    PMList list{owner, PMList::Kind::presets};
    // Row 0 has no bin and row 1 has one; the name is the same and far too long for either.
    for (const bool hasBin : {false, true})
        list.addItem(juce::String::repeatedString("Long", 20), 0, hasBin, false);
    list.setSize(200, 100);
    // Hides the bin's picture, which would count as ink at the end of row 1. The name must still
    // leave its place free.
    findChild<PMSimpleButton>(list).setVisible(false);

    const auto inkAtTheEndOfRow = [&](int row) {
        const juce::Rectangle end{180, row * PMList::rowHeight, 20, PMList::rowHeight};
        return highest(snapshotOf(list).getClippedImage(end), &juce::Colour::getFloatAlpha);
    };
    EXPECT_GT(inkAtTheEndOfRow(0), 0.5f);
    EXPECT_EQ(inkAtTheEndOfRow(1), 0);
}

/// The contrast ratio of the web's accessibility guidelines, from 1:1 up to 21:1 for black on white.
double contrastRatio(juce::Colour a, juce::Colour b) {
    const auto luminance = [](juce::Colour colour) {
        const auto linear = [](juce::uint8 channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.getRed()) + 0.7152 * linear(colour.getGreen()) +
               0.0722 * linear(colour.getBlue());
    };
    // The order of the two colours does not matter. The braces select the overload that returns
    // values; with two plain arguments, minmax would return references to temporaries that no
    // longer exist on the next line.
    const auto [darker, lighter] = std::minmax({luminance(a), luminance(b)});
    return (lighter + 0.05) / (darker + 0.05);
}

TEST(PMList, SaysItIsEmptyLegiblyButQuieterThanARow) {
    struct : PMList::Delegate {
        void listItemSelected(PMList::Kind, int) override {}
        void listItemAction(PMList::Kind, int) override {}
    } owner;
    const juce::Colour field{0xff2b2b2b}; // What the preset manager paints behind its lists.
    // Paints over the field's colour instead of transparency, because half-transparent text has a
    // contrast only once it is blended with what lies behind it.
    const auto textContrast = [&](PMList& list) {
        list.setSize(200, 3 * PMList::rowHeight);
        juce::Image image{juce::Image::ARGB, list.getWidth(), list.getHeight(), true};
        image.clear(image.getBounds(), field);
        juce::Graphics g{image};
        list.paintEntireComponent(g, false);
        // The field against itself gives 1, so this is the result if nothing is painted. The
        // highest value comes from the core of the strokes, not their blended edges.
        double highest = 1;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                highest = std::max(highest, contrastRatio(image.getPixelAt(x, y), field));
        return highest;
    };

    PMList empty{owner, PMList::Kind::presets}, filled{owner, PMList::Kind::presets};
    filled.addItem("[EMPTY]", 0, false, false);
    const double emptyContrast = textContrast(empty), rowContrast = textContrast(filled);
    EXPECT_GE(emptyContrast, 4.5) << "the least for small text";
    // If a row reached 12, for example, the text of the empty list would have to stay below 9.
    EXPECT_LT(emptyContrast, rowContrast - 3);
}

TEST(PMList, AClickSelectsUnlessTheRowIsSelectedOrTheListHasScrolled) {
    // The expected 7 is the index given to addItem, not the position of the row, which is 0. A
    // shift of one pixel still counts as a click, while two pixels in either direction count as
    // scrolling.
    const struct {
        const char* name;
        bool selected;
        int scrolledBy;
        std::optional<int> expected;
    } cases[] = {
        {"plain click", false, 0, 7},
        {"nudged by one pixel", false, 1, 7},
        {"scrolled down", false, -2, std::nullopt},
        {"scrolled up", false, 2, std::nullopt},
        {"already selected", true, 0, std::nullopt},
    };
    for (const auto& row : cases) {
        struct : PMList::Delegate {
            void listItemSelected(PMList::Kind, int index) override { selected = index; }
            void listItemAction(PMList::Kind, int) override {}
            std::optional<int> selected;
        } owner;
        PMList list{owner, PMList::Kind::presets};
        list.addItem("Kit", 7, true, row.selected);
        list.setSize(200, 100);

        Mouse mouse{findChild<PMList::Item>(list)};
        mouse.press();
        // Moves the list under the held mouse, as a scrolling parent would.
        list.setTopLeftPosition(0, row.scrolledBy);
        mouse.release();
        EXPECT_EQ(owner.selected, row.expected) << row.name;
    }
}

} // namespace
} // namespace vispel::test
