/*
 * Drives the whole preset manager with clicks and keys and checks what reaches the disk, the
 * provider, the rows and the error line. One long journey runs through browsing, loading, saving,
 * deleting, exporting and importing, each part starting from what the last one left. The tests
 * after it set up awkward cases: items that do not load, files changed by another instance,
 * failing writes, callbacks that re-enter the manager and keys still in the message queue. The
 * library lists what it found at its last scan, so it often matters whether a test scans after it
 * has touched a file.
 */
#include "tests/widgets/presets/PresetManagerFixture.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace vispel::test {
namespace {

/// While this lives, a stand-in has taken the place of `original`, which even an administrator cannot get past: a
/// file in place of a folder lets nothing be written into it, and a folder with something in it in place of a file
/// cannot be deleted.
class Displaced {
public:
    enum class By { file, fullFolder };

    Displaced(juce::File original, By standIn) : place(std::move(original)) {
        EXPECT_TRUE(place.moveFileTo(aside) &&
                    (standIn == By::file ? place.create() : place.getChildFile("inside").create()));
    }
    // Puts the original back with its contents. Tests keep the object in a block of its own, so
    // that the same action can be tried again afterwards.
    ~Displaced() { EXPECT_TRUE(place.deleteRecursively() && aside.moveFileTo(place)); }

private:
    const juce::File place, aside = place.getSiblingFile("aside");
};

using PresetManager = PresetManagerFixture;
using PresetManagerThreads = PresetManagerFixture;

TEST_F(PresetManager, JourneyThroughARealFolder) {
    // Browse.
    EXPECT_FALSE(isOpen());
    clickBar();
    EXPECT_EQ(rowsOf(categories()), (Names{"*General", "Jazz", "User Presets"}));
    EXPECT_EQ(rowsOf(presets()), (Names{"*Swirl", "Tap"}));
    // Showing a category does not select anything in it: Ballad gets no star and the bar stays at
    // Swirl.
    click("Jazz");
    EXPECT_EQ(rowsOf(presets()), Names{"Ballad"});
    EXPECT_EQ(shownName(), "Swirl");

    // Load. A factory item can be neither deleted nor saved over.
    click("Ballad");
    EXPECT_EQ(state, "ballad");
    EXPECT_EQ(loaded, hashesOf("Jazz", "Ballad"));
    EXPECT_EQ(shownName(), "Ballad");
    EXPECT_FALSE(offers("Save") || offers("Bin"));
    clickBesideOverlay();
    EXPECT_EQ(window.getNumChildComponents(), 1) << "only the bar is left";

    // Step across the categories, to either end.
    click("Next");
    // Ballad is the last item of Jazz, so Next went on to User Presets, where Kit is the last item
    // of all.
    EXPECT_EQ(state, "kit");
    EXPECT_FALSE(offers("Next"));
    // Four clicks for three steps: the last one finds Swirl at the very beginning and changes
    // nothing.
    for (const char* expected : {"Ballad", "Tap", "Swirl", "Swirl"}) {
        click("Previous");
        EXPECT_EQ(shownName(), expected);
    }
    EXPECT_EQ(state, "swirl");
    EXPECT_FALSE(offers("Previous") || isOpen());

    // Save as, then save.
    state = "soft";
    clickBar();
    click("Save as");
    EXPECT_EQ(nameField().getText(), "Swirl");
    typeName("Feather");
    pressKey(juce::KeyPress::returnKey);
    EXPECT_FALSE(isOpen<PMSaveAs>());
    EXPECT_EQ(readItem(userFile("Feather")), "soft");
    EXPECT_EQ(saved, hashesOf("User Presets", "Feather"));
    EXPECT_EQ(rowsOf(categories()), (Names{"General", "Jazz", "*User Presets"}));
    EXPECT_EQ(rowsOf(presets()), (Names{"*Feather", "Kit"}));
    state = "softer";
    click("Save");
    EXPECT_EQ(readItem(userFile("Feather")), "softer");

    // Overwrite takes a click: Return does not do it.
    click("Save as");
    typeName("Kit");
    pressKey(juce::KeyPress::returnKey);
    EXPECT_EQ(readItem(userFile("Kit")), "kit");
    click("Overwrite");
    EXPECT_EQ(readItem(userFile("Kit")), "softer");
    EXPECT_EQ(rowsOf(presets()), (Names{"Feather", "*Kit"}));

    // A failing write says so, and Save as keeps its data for another try.
    state = "loud";
    {
        // A file now stands where the User Presets folder was, so neither Kit nor Storm can be
        // written.
        const Displaced blocked{userFile("Kit").getParentDirectory(), Displaced::By::file};
        click("Save");
        EXPECT_EQ(errorText(), R"(Could not write "Kit")");
        click("Save as");
        EXPECT_EQ(errorText(), "");
        typeName("Storm");
        click("Save");
        EXPECT_EQ(errorText(), R"(Could not write "Storm")");
        EXPECT_EQ(shownName(), "Kit");
    }
    // Storm still gets "loud", the data at the time Save as was opened, and Kit keeps "softer"
    // because its own save failed.
    state = "changed meanwhile";
    click("Save");
    EXPECT_EQ(readItem(userFile("Storm")), "loud");
    EXPECT_EQ(readItem(userFile("Kit")), "softer");
    EXPECT_EQ(errorText(), "");

    // Delete, after thinking twice.
    clickBin("Storm");
    EXPECT_EQ(findChild<juce::Label>(findChild<PMModalDialogue>(window), 1).getText(), "Storm");
    click("Cancel");
    EXPECT_TRUE(userFile("Storm").exists());
    clickBin("Storm");
    click("Delete");
    EXPECT_FALSE(userFile("Storm").exists() || isOpen<PMModalDialogue>());
    EXPECT_EQ(rowsOf(presets()), (Names{"Feather", "Kit"}));
    // The name of a deleted current item stays in the bar but stands for no library item any more,
    // so there is no neighbour to step to and no file to save to.
    EXPECT_EQ(shownName(), "(Storm)");
    EXPECT_FALSE(offers("Previous") || offers("Next") || offers("Save"));

    // Export over an older file.
    const juce::File exported = folder.get().getChildFile("Mr. Brush.vispelpreset");
    // The old text is longer than the "shared" that replaces it, so bytes left over from it would
    // show up in the comparison.
    writeItem(exported, "an older and longer preset");
    state = "shared";
    click("Export");
    EXPECT_EQ(fileRequest->purpose, FilePicker::Purpose::save);
    EXPECT_EQ(fileRequest->title, "Export Preset");
    pickFile(exported);
    EXPECT_EQ(readItem(exported), "shared");

    // Import it again.
    click("Kit");
    // Clicking Kit has just reported a load. With that forgotten, the check below shows that an
    // import reports none.
    loaded.reset();
    click("Load");
    EXPECT_EQ(fileRequest->purpose, FilePicker::Purpose::open);
    EXPECT_EQ(fileRequest->title, "Import Preset");
    EXPECT_EQ(fileRequest->pattern, "*.vispelpreset");
    EXPECT_TRUE(isOpen());
    pickFile(exported);
    EXPECT_EQ(state, "shared");
    // The name has a dot of its own, and just the last extension is cut off.
    EXPECT_EQ(shownName(), "(Mr. Brush)");
    EXPECT_FALSE(isOpen() || loaded);
    clickBar();
    EXPECT_EQ(rowsOf(presets()), (Names{"Feather", "Kit"}));
    EXPECT_FALSE(offers("Previous") || offers("Next") || offers("Save"));
}

TEST_F(PresetManager, AnInvalidCurrentItemMarksItsCategoryButNoRow) {
    library.selectItem(1, 0);
    library.setCurrentItemName("Mr. Brush.vispelpreset");
    // Builds the manager without createManager, which would call showCurrentCategory. That way the
    // lists can be checked as construction leaves them, with no presets shown for an invalid item.
    manager.reset();
    manager.emplace(library, *this, PresetBarStyle{}, std::make_unique<ScriptedFilePicker>(fileRequest));
    EXPECT_EQ(rowsOf(categories()), (Names{"General", "*Jazz", "User Presets"}));
    EXPECT_EQ(rowsOf(presets()), Names{});
    EXPECT_EQ(shownName(), "(Mr. Brush)");

    manager->showCurrentCategory();
    EXPECT_EQ(rowsOf(presets()), Names{"Ballad"});
    EXPECT_EQ(shownName(), "(Mr. Brush)");
}

TEST_F(PresetManager, ProviderMayRefillTheListOrCloseTheOverlayWhileARowIsClicked) {
    clickBar();
    // This runs while Ballad's row is still handling its click and before Ballad has become
    // current. It therefore refills the list with General, and the manager must neither use the
    // replaced row nor stay at that category.
    afterLoad = [this] { manager->showCurrentCategory(); };
    click("Jazz");
    click("Ballad");
    EXPECT_EQ(shownName(), "Ballad") << "although the provider showed General meanwhile";
    EXPECT_EQ(rowsOf(presets()), Names{"*Ballad"});

    // Now the callback closes the overlay under the clicked row, and Tap has to become current all
    // the same.
    afterLoad = [this] { view().plateClicked(); };
    click("General");
    click("Tap");
    EXPECT_EQ(shownName(), "Tap");
    EXPECT_FALSE(isOpen());
}

TEST_F(PresetManager, AnItemThatDoesNotLoadNeverBecomesCurrent) {
    writeItem(userFile("Later"), "later");
    // Category 2 is User Presets. The scan makes Later the item after Kit, and because the files
    // are spoiled after it, Later stays listed and fails when it is loaded.
    library.scanCategory(2);
    library.selectItemByName("User Presets", "Kit");
    manager->showCurrentCategory();

    const struct {
        const char* name;
        std::function<void(const juce::File&)> spoil;
    } cases[] = {
        {"refused by the provider", [](const juce::File& file) { writeItem(file, refusedState); }},
        {"damaged", [](const juce::File& file) { file.replaceWithText("no header"); }},
        {"gone", [](const juce::File& file) { file.deleteFile(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        row.spoil(userFile("Later"));
        // Later is the last item, so there is nothing beyond it to step to and Kit stays current.
        click("Next");
        EXPECT_EQ(shownName(), "Kit");
        clickBar();
        click("Later");
        EXPECT_EQ(shownName(), "Kit");
        // The clicked row is marked although the bar still names Kit.
        EXPECT_EQ(rowsOf(presets()), (Names{"Kit", "*Later"}));
        EXPECT_FALSE(loaded);
        clickBesideOverlay();
    }
}

TEST_F(PresetManager, TheArrowsStepOverItemsThatDoNotLoad) {
    // No scan follows, so Tap and Ballad are still listed. Next tries them in turn, one refused
    // and one without a file, and arrives at Kit.
    writeItem(factoryFile("01_General/02_Tap"), refusedState);
    factoryFile("02_Jazz/01_Ballad").deleteFile();
    click("Next");
    EXPECT_EQ(shownName(), "Kit");
    EXPECT_EQ(state, "kit");
    click("Previous");
    EXPECT_EQ(shownName(), "Swirl");
    EXPECT_EQ(state, "swirl");

    userFile("Kit").deleteFile();
    click("Next");
    EXPECT_EQ(shownName(), "Swirl") << "nothing beyond it loads";
}

TEST_F(PresetManager, AStepThatAnEmptyCategoryStopsKeepsTheEdits) {
    factoryFile("02_Jazz/01_Ballad").deleteFile();
    // Unlike in the test above, this scan leaves Jazz with no items at all. The second Next stops
    // there, although Kit lies beyond, and must not load Tap again, which would replace "edited"
    // with "tap".
    library.scanCategory(1);
    click("Next");
    state = "edited";
    click("Next");
    EXPECT_EQ(shownName(), "Tap");
    EXPECT_EQ(state, "edited");
}

TEST_F(PresetManager, SaveWritesNothingWhenTheCurrentItemHasChangedBehindTheBar) {
    writeItem(userFile("Other"), "other");
    library.scanCategory(2);
    clickBar();
    click("User Presets");
    click("Kit");

    // The manager is not told, so the bar still shows Kit while the library is at Other. Save then
    // writes neither file, names the item that was shown in its error, and the bar catches up.
    library.selectItemByName("User Presets", "Other");
    state = "restored by the host";
    click("Save");
    EXPECT_EQ(readItem(userFile("Kit")), "kit");
    EXPECT_EQ(readItem(userFile("Other")), "other");
    EXPECT_EQ(errorText(), R"(Could not write "Kit")");
    EXPECT_EQ(shownName(), "Other");
}

TEST_F(PresetManager, RowsFollowWhatAnotherInstanceHasSaved) {
    clickBar();
    click("User Presets");
    click("Kit");
    // Brush sorts before Kit, so Kit moves from index 0 to 1 once the save has refreshed the
    // library. Rows that kept their old indices would act on the wrong item.
    writeItem(userFile("Brush"), "brush");
    click("Save");
    EXPECT_EQ(rowsOf(presets()), (Names{"Brush", "*Kit"})) << "or Kit's bin would delete Brush";
}

TEST_F(PresetManager, SaveAsOffersTheButtonThatFitsTheName) {
    // Not scanned on purpose: Overwrite must be offered for a file that the library does not list
    // yet.
    writeItem(userFile("Elsewhere"), "from another instance");
    clickBar();
    click("Save as");

    // A name needs two characters, so "K" gets neither button and "Ki" gets Save. Upper and lower
    // case make no difference to whether a name is taken, and a path gets neither button.
    const struct {
        const char* name;
        bool save, overwrite;
    } cases[] = {
        {"Swirl", true, false},                                 // Only a factory item has it.
        {"K", false, false},        {"\xc3\xa9", false, false}, // Two bytes, but one character.
        {"Ki", true, false},        {"Kit", false, true},       {"kIT", false, true},
        {"Elsewhere", false, true}, {"../Kit", false, false},
    };
    for (const auto& row : cases) {
        typeName(juce::String::fromUTF8(row.name));
        EXPECT_EQ(offers("Save"), row.save) << row.name;
        EXPECT_EQ(offers("Overwrite"), row.overwrite) << row.name;
    }
}

TEST_F(PresetManager, AClickOnSaveThatOvertakesTheLastKeyDoesNotOverwrite) {
    clickBar();
    click("Save as");
    typeName("Ki");
    // Sent without deliverMessages: the field already reads "Kit", but the dialogue has not heard
    // of it and still offers Save for "Ki". The click itself has to check the name again.
    nameField().keyPressed({'t', {}, 't'});
    click("Save");
    EXPECT_EQ(readItem(userFile("Kit")), "kit");
    EXPECT_TRUE(offers("Overwrite"));
}

TEST_F(PresetManager, SaveAsAsksBeforeReplacingAFileThatTheListDoesNotShow) {
    clickBar();
    click("Save as");
    // Another instance saves into the same folder while the dialogue is open; a damaged file is never listed.
    FileLibrary otherInstance{"vispelpreset", product::appGroupId, "Factory Presets", "User Presets", folder.get()};
    // Saves through a second library object, so the one under test learns nothing of it. The
    // item's content is its own name.
    const auto saveElsewhere = [&](const char* name) {
        ASSERT_TRUE(otherInstance.saveItem({name, std::strlen(name)}, name, otherInstance.firstUserCategory()));
    };
    saveElsewhere("Storm");
    ASSERT_TRUE(userFile("Broken").replaceWithText("damaged"));

    for (const char* name : {"Storm", "sTORM", "Broken"}) {
        typeName(name);
        EXPECT_TRUE(offers("Overwrite") && !offers("Save")) << name;
        pressKey(juce::KeyPress::returnKey);
        EXPECT_EQ(readItem(userFile("Storm")), "Storm") << name;
        EXPECT_EQ(userFile("Broken").loadFileAsString(), "damaged") << name;
        // The next round types into this dialogue, so there is no point in going on without it.
        ASSERT_TRUE(isOpen<PMSaveAs>()) << name;
    }

    // The other instance may save just as this one's user clicks Save.
    typeName("Rain");
    ASSERT_TRUE(offers("Save"));
    // The file appears after Save has been offered for the name. The click must then leave it
    // alone and offer Overwrite instead.
    saveElsewhere("Rain");
    click("Save");
    EXPECT_EQ(readItem(userFile("Rain")), "Rain");
    EXPECT_TRUE(offers("Overwrite"));
    click("Overwrite");
    EXPECT_EQ(readItem(userFile("Rain")), "swirl");
    EXPECT_EQ(rowsOf(presets()), (Names{"Kit", "*Rain", "Storm"}));
}

TEST_F(PresetManager, ADeleteThatFailsSaysSoAndKeepsTheRow) {
    writeItem(userFile("Storm"), "storm");
    library.scanCategory(2);
    clickBar();
    click("User Presets");
    {
        // Until the block ends, a folder that is not empty has Storm's file name, so deleting it
        // fails. Afterwards the real file is back and the same clicks succeed.
        const Displaced kept{userFile("Storm"), Displaced::By::fullFolder};
        clickBin("Storm");
        click("Delete");
        EXPECT_FALSE(isOpen<PMModalDialogue>());
        EXPECT_EQ(errorText(), R"(Could not delete "Storm")");
        EXPECT_EQ(rowsOf(presets()), (Names{"Kit", "Storm"}));
    }
    clickBin("Storm");
    EXPECT_EQ(errorText(), "");
    click("Delete");
    EXPECT_FALSE(userFile("Storm").exists());
    EXPECT_EQ(errorText(), "");
    EXPECT_EQ(rowsOf(presets()), Names{"Kit"});
}

TEST_F(PresetManager, LeavingSaveAsSavesNothingEvenWithReturnStillOnItsWay) {
    const std::function<void()> waysOut[] = {
        [this] { click("Cancel"); },
        [this] { nameField().keyPressed(juce::KeyPress{juce::KeyPress::escapeKey}); },
        [this] { clickBesideOverlay(); },
    };
    for (const auto& leave : waysOut) {
        view().showPresetManager();
        click("Save as");
        // Found before leaving, because Return is sent to this very field afterwards. The dialogue
        // therefore has to stay alive until the message loop runs, or the reference would dangle;
        // after that it must be gone.
        juce::TextEditor& field = nameField();
        leave();
        field.keyPressed(juce::KeyPress{juce::KeyPress::returnKey});
        deliverMessages();
        EXPECT_TRUE(findChildren<PMSaveAs>(view()).empty());
        EXPECT_FALSE(userFile("Swirl").exists());
    }
}

TEST_F(PresetManager, DataThatHasChangedSinceSaveAsOpenedIsNotCreditedToTheNewItem) {
    clickBar();
    click("Save as");
    // The file gets "swirl", taken when the dialogue opened. No presetSaved follows, because the
    // provider by now holds other data than the file.
    state = "another slot";
    click("Save");
    EXPECT_EQ(readItem(userFile("Swirl")), "swirl");
    EXPECT_FALSE(saved);
}

TEST_F(PresetManager, ARefusedImportOnlyClosesTheOverlay) {
    const juce::File missing = folder.get().getChildFile("missing"), text = folder.get().getChildFile("text"),
                     refused = folder.get().getChildFile("refused");
    text.replaceWithText("not a preset at all");
    writeItem(refused, refusedState);

    // An import can end at three points: there is no file, the file is no valid item, or the
    // provider refuses its content.
    for (const juce::File& file : {missing, text, refused}) {
        clickBar();
        click("Load");
        pickFile(file);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(state, "swirl");
        EXPECT_EQ(shownName(), "Swirl");
    }
}

TEST_F(PresetManager, ExportAddsAMissingExtensionAndAsksBeforeReplacingThatFile) {
    // The chooser can have asked only about the name as typed, while the file written has another
    // one, so the manager has to ask for itself. The dot in "Mr. Brush" must not pass for an
    // extension.
    const juce::File typed = folder.get().getChildFile("Mr. Brush"),
                     written = typed.getSiblingFile("Mr. Brush.vispelpreset");
    const auto exportAs = [&](const char* contents) {
        state = contents;
        click("Export");
        pickFile(typed);
    };
    const auto question = [&] {
        return findChild<juce::Label>(findChild<PMModalDialogue>(window), 0).getText() + " " +
               findChild<juce::Label>(findChild<PMModalDialogue>(window), 1).getText();
    };
    clickBar();
    exportAs("first");
    EXPECT_FALSE(isOpen<PMModalDialogue>()) << "nothing to replace";

    exportAs("second");
    EXPECT_EQ(question(), "Overwrite file? Mr. Brush.vispelpreset");
    click("Cancel");
    exportAs("third");
    clickBesideOverlay();
    clickBar();
    EXPECT_FALSE(isOpen<PMModalDialogue>());
    EXPECT_EQ(readItem(written), "first");

    exportAs("fourth");
    click("Overwrite");
    EXPECT_FALSE(isOpen<PMModalDialogue>());
    EXPECT_EQ(readItem(written), "fourth");
    // The search leaves out subfolders, where the library's own items lie, so it counts exported
    // files alone.
    EXPECT_EQ(folder.get().findChildFiles(juce::File::findFiles, false, "*.vispelpreset").size(), 1);

    // The overlay may have been closed while the chooser was open.
    state = "fifth";
    click("Export");
    clickBesideOverlay();
    pickFile(typed);
    EXPECT_TRUE(isOpen() && isOpen<PMModalDialogue>());
    click("Overwrite");
    EXPECT_EQ(readItem(written), "fifth");
}

TEST_F(PresetManager, AFailedExportIsReportedEvenIfTheOverlayWasClosedMeanwhile) {
    clickBar();
    click("Export");
    clickBesideOverlay();
    // The folder "unplugged" is never created, so the write fails. The overlay has to open again
    // to show the message.
    pickFile(folder.get().getChildFile("unplugged/Tour.vispelpreset"));
    EXPECT_EQ(errorText(), R"(Could not write "Tour.vispelpreset")");

    clickBesideOverlay();
    clickBar();
    EXPECT_EQ(errorText(), "");
}

TEST_F(PresetManager, WithoutDataNothingIsSavedOrExported) {
    clickBar();
    click("User Presets");
    click("Kit");
    state.clear();
    for (const char* button : {"Save", "Save as", "Export"})
        click(button);
    EXPECT_EQ(readItem(userFile("Kit")), "kit");
    EXPECT_FALSE(isOpen<PMSaveAs>() || fileRequest);
    EXPECT_EQ(errorText(), "");
}

TEST_F(PresetManager, LongListsKeepTheirPlaceUntilAnotherCategoryIsShown) {
    // Adds 30 categories with one item each and 30 user items. Style 20 gets 30 more, which makes
    // 31 rows.
    for (int i = 10; i < 40; ++i) {
        writeItem(factoryFile(juce::String{i} + "_Style " + juce::String{i} + "/01_First"), "first");
        writeItem(factoryFile("20_Style 20/" + juce::String{i} + "_Groove " + juce::String{i}), "groove");
        writeItem(userFile("Mine " + juce::String{i}), "mine");
    }
    library.rescan();
    library.selectItem(0, 0);
    createManager(std::make_unique<ScriptedFilePicker>(fileRequest));
    clickBar();
    auto &categoryScroller = findChild<PMScrollableList>(view(), 0),
         &presetScroller = findChild<PMScrollableList>(view(), 1);
    EXPECT_EQ(categoryScroller.getBounds(), juce::Rectangle(19, 71, 175, 405));
    EXPECT_EQ(presetScroller.getBounds(), juce::Rectangle(203, 71, 224, 405));
    EXPECT_EQ(presets().getBounds(), juce::Rectangle(0, 0, 216, 400));

    categoryScroller.setViewPosition(0, 100);
    // Style 20 is row 12, after General, Jazz and ten styles. Its centre is at 12 * 24 + 12 = 300,
    // or 200 below the scroller's top after scrolling by 100, so the click can reach it.
    click("Style 20");
    EXPECT_EQ(categoryScroller.getViewPositionY(), 100);
    EXPECT_EQ(presets().getHeight(), 31 * 24);

    presetScroller.setViewPosition(0, 200);
    click("Groove 25");
    EXPECT_EQ(shownName(), "Groove 25");
    EXPECT_EQ(presetScroller.getViewPositionY(), 200);
    view().showCategory(library.firstUserCategory());
    EXPECT_EQ(presetScroller.getViewPositionY(), 0);
}

TEST_F(PresetManager, AnotherCategoryStartsBothListsAtTheTopEvenWhenItsMarkedRowLiesBelow) {
    for (int i = 10; i < 40; ++i) {
        writeItem(factoryFile(juce::String{i} + "_Style " + juce::String{i} + "/01_First"), "first");
        writeItem(userFile("Mine " + juce::String{i}), "mine");
    }
    library.rescan();
    // Index 25 is Mine 34, as Kit comes first. Its row starts at 25 * 24 = 600, below the 405
    // pixels that are visible, and the lists must not scroll down to it.
    library.selectItem(library.firstUserCategory(), 25);
    createManager(std::make_unique<ScriptedFilePicker>(fileRequest));
    auto &categoryScroller = findChild<PMScrollableList>(view(), 0),
         &presetScroller = findChild<PMScrollableList>(view(), 1);
    clickBar();
    EXPECT_EQ(rowsOf(categories()).back(), "*User Presets");
    EXPECT_EQ(categoryScroller.getViewPositionY(), 0) << "as the window opens";
    EXPECT_EQ(presetScroller.getViewPositionY(), 0) << "as the window opens";

    click("General");
    click("Swirl");
    click("Save as");
    typeName("Zebra");
    click("Save");
    EXPECT_EQ(rowsOf(presets()).back(), "*Zebra");
    EXPECT_EQ(categoryScroller.getViewPositionY(), 0);
    EXPECT_EQ(presetScroller.getViewPositionY(), 0);

    // The same category again keeps its place, and a new size starts at the top.
    presetScroller.setViewPosition(0, 200);
    view().showCategory(library.firstUserCategory());
    EXPECT_EQ(presetScroller.getViewPositionY(), 200);
    view().setSize(view().getWidth(), view().getHeight() - 24);
    EXPECT_EQ(categoryScroller.getViewPositionY(), 0);
    EXPECT_EQ(presetScroller.getViewPositionY(), 0);
}

TEST_F(PresetManager, TheBackgroundKeepsCoveringAWindowThatGrows) {
    clickBar();
    window.setSize(1300, 700);
    // The point lies outside the old size of 1024 by 540, so the click closes the overlay only if
    // the background has grown along.
    Mouse::over(window, {1290, 690}).click();
    EXPECT_FALSE(isOpen());
}

TEST_F(PresetManager, TheWindowMayCloseWhileTheSystemsFileChooserIsOpen) {
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "A file chooser needs a display";

    for (const char* button : {"Load", "Export"}) {
        createManager(std::make_unique<SystemFilePicker>());
        clickBar();
        click(button);
        runMessageLoop(100);
        // Destroys the manager with the chooser still open. The loop then runs once more, so that
        // a late answer from the chooser would arrive while there is no manager to take it.
        manager.reset();
        runMessageLoop(100);
        EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
        EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), 0);
        EXPECT_EQ(window.getNumChildComponents(), 0);
    }
}

TEST_F(PresetManagerThreads, SaveOnlyEverWritesTheItemShownWhileAHostChangesTheCurrentOne) {
    writeItem(userFile("Other"), "Other");
    // Each item holds its own name, and `state` is set to the name in the bar before each save. A
    // save that went to the other item would leave a content that differs from the file's name.
    writeItem(userFile("Kit"), "Kit");
    library.scanCategory(2);
    clickBar();

    std::atomic<bool> done = false;
    std::thread host([&] {
        for (int i = 0; !done; ++i) {
            library.selectItem(2, i % 2);
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 100; ++i) {
        manager->showCurrentCategory();
        // Asks the bar directly, because shownName also compares it with the library, which the
        // other thread keeps changing.
        state = bar().getCurrentPreset().name.toStdString();
        click("Save");
        // EXPECT rather than ASSERT: returning early would destroy `host` without a join, which
        // terminates the process.
        EXPECT_EQ(readItem(userFile("Kit")), "Kit");
        EXPECT_EQ(readItem(userFile("Other")), "Other");
    }
    done = true;
    host.join();
}

} // namespace
} // namespace vispel::test
