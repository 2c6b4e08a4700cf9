/*
 * Gives a test a complete preset manager over a temporary folder and lets the test play provider,
 * user and file chooser. The constructor writes four items, scans and selects, then builds the
 * controller, which calls back into the fixture for data and with its notices. Tests click at
 * points of the window or send keys to the name field, then compare rows, files and `state`. A
 * request for a file waits in `fileRequest` until pickFile answers it. Text field events arrive as
 * queued messages, so typeName and pressKey run the message loop before they return.
 */
#pragma once

#include "tests/support/MessageLoop.h"
#include "tests/support/Mouse.h"
#include "tests/support/TemporaryFolder.h"
#include "widgets/presets/PresetManagerController.h"

#include <gmock/gmock.h>

namespace vispel::test {

/// What the user has been asked for. The test answers in the user's place.
struct FileRequest {
    FilePicker::Purpose purpose;
    juce::String title, pattern;
    std::function<void(const juce::File&)> answer;
};

class ScriptedFilePicker final : public FilePicker {
public:
    explicit ScriptedFilePicker(std::optional<FileRequest>& destination) : request(destination) {}

    void pick(Purpose purpose, const juce::String& title, const juce::String& pattern,
              std::function<void(const juce::File&)> onPicked) override {
        // Returns at once without an answer; a request that is still waiting is replaced.
        request = FileRequest{purpose, title, pattern, std::move(onPicked)};
    }

private:
    std::optional<FileRequest>& request;
};

/// A window with a preset manager over a real folder. What its presets store is one line of text, `state`.
/// It starts on General/Swirl; the other items are General/Tap, Jazz/Ballad and the user's Kit.
class PresetManagerFixture : public testing::Test, public PresetManagerController::PresetDataProvider {
protected:
    using Names = std::vector<std::string>;
    using NameHashes = std::pair<int, int>;

    static constexpr const char* refusedState = "unreadable";

    PresetManagerFixture() {
        writeItem(factoryFile("01_General/01_Swirl"), "swirl");
        writeItem(factoryFile("01_General/02_Tap"), "tap");
        writeItem(factoryFile("02_Jazz/01_Ballad"), "ballad");
        writeItem(userFile("Kit"), "kit");
        // The files have to exist before the scan, and the scan has to come before a selection by
        // index. Indices 0, 0 mean 01_General/01_Swirl, which is shown without its number
        // prefixes.
        library.rescan();
        library.selectItem(0, 0);
        window.setSize(1024, 540);
        createManager(std::make_unique<ScriptedFilePicker>(fileRequest));
    }

    void createManager(std::unique_ptr<FilePicker> picker) {
        // emplace destroys an earlier manager, with its view and bar, before it builds the new
        // one, so a test may call this again.
        manager.emplace(library, *this, PresetBarStyle{}, std::move(picker));
        window.addAndMakeVisible(bar());
        // The bar ends at y = 44, where the view begins, and the view reaches the window's corner:
        // 574 + 450 = 1024 and 44 + 496 = 540.
        bar().setBounds(806, 10, 208, 34);
        view().setBounds(574, 44, 450, 496);
        manager->showCurrentCategory();
    }

    std::optional<juce::MemoryBlock> getPresetData() override {
        // Clearing `state` is how a test leaves the manager without data.
        return state.empty() ? std::nullopt : std::optional{juce::MemoryBlock{state.data(), state.size()}};
    }
    // A refused text leaves `state` untouched, so a test can tell that a failed load changed
    // nothing.
    bool setPresetData(Bytes data) override {
        const std::string text{data.begin(), data.end()};
        if (text != refusedState)
            state = text;
        return text != refusedState;
    }
    juce::Component* getCoveredComponent() override { return &window; }
    void presetLoaded(int categoryNameHash, int itemNameHash) override {
        loaded = {categoryNameHash, itemNameHash};
        // Runs inside the manager's own call, which lets a test re-enter the manager in the middle
        // of a load.
        if (afterLoad)
            afterLoad();
    }
    void presetSaved(int categoryNameHash, int itemNameHash) override { saved = {categoryNameHash, itemNameHash}; }

    static NameHashes hashesOf(const juce::String& category, const juce::String& item) {
        return {category.hashCode(), item.hashCode()};
    }

    juce::File factoryFile(const juce::String& path) const {
        return productFolder.getChildFile("Factory Presets/" + path + ".vispelpreset");
    }
    juce::File userFile(const juce::String& name) const {
        return productFolder.getChildFile("User Presets/" + name + ".vispelpreset");
    }
    // A failed assertion ends just this function, not the calling test. create() makes missing
    // parent folders and accepts an existing file, so this can also overwrite an item.
    static void writeItem(const juce::File& file, const std::string& text) {
        juce::MemoryBlock data{text.data(), text.size()};
        FileLibrary::addHeader(data);
        ASSERT_TRUE(file.create() && file.replaceWithData(data.getData(), data.getSize()));
    }
    static std::string readItem(const juce::File& file) {
        juce::MemoryBlock data;
        file.loadFileAsData(data);
        const auto payload = FileLibrary::validateItemData(asBytes(data));
        return payload ? payload->toString().toStdString() : "no item";
    }

    PresetManagerView& view() { return manager->getView(); }
    PMRevealButton& bar() { return manager->getPresetBar(); }
    PMList& categories() { return findChild<PMList>(view(), 0); }
    PMList& presets() { return findChild<PMList>(view(), 1); }

    // createManager gives the view its bounds but does not add it to the window. Being added is
    // what counts as open.
    bool isOpen() { return window.isParentOf(&view()); }
    template <typename Dialogue>
    bool isOpen() {
        return !findChildren<Dialogue>(window).empty();
    }

    /// The topmost visible widget of that name, which is a dialogue's when one is open.
    template <typename Widget = PMSimpleButton>
    static Widget* find(const juce::Component& root, const juce::String& name) {
        Widget* found = nullptr;
        // Goes on to the last match, because later siblings are painted over earlier ones.
        // isVisible() looks at the widget's own flag, not at its parents'.
        for (Widget* widget : findChildren<Widget>(root))
            if (widget->getName() == name && widget->isVisible())
                found = widget;
        return found;
    }
    bool offers(const juce::String& button) {
        // While Save as is open its buttons alone count, since the view beneath has a "Save" as
        // well.
        const PMSimpleButton* found = find(isOpen<PMSaveAs>() ? findChild<PMSaveAs>(window) : window, button);
        return found != nullptr && found->isEnabled();
    }

    /// Clicks on the window where `target` is, so that whatever covers it gets the click instead.
    void clickAt(const juce::Component* target) {
        // Also catches the null that find returns for an unknown name: isParentOf(nullptr) is
        // false, so the test fails without a click.
        ASSERT_TRUE(window.isParentOf(target));
        Mouse::over(window, window.getLocalPoint(target, target->getLocalBounds().getCentre())).click();
    }
    void click(const juce::String& name) { clickAt(find<juce::Component>(window, name)); }
    void clickBin(const juce::String& row) { clickAt(&findChild<PMSimpleButton>(rowNamed(row))); }
    void clickBar() { clickAt(&bar()); }
    // x = 20 lies well to the left of the view, which begins at 574.
    void clickBesideOverlay() { Mouse::over(window, {20, 300}).click(); }

    juce::TextEditor& nameField() { return findChild<juce::TextEditor>(window); }
    void typeName(const juce::String& name) {
        // Selects the old text, so that the first character typed replaces it.
        nameField().keyPressed({'a', juce::ModifierKeys::commandModifier, 0});
        for (const juce::juce_wchar character : name)
            nameField().keyPressed({static_cast<int>(character), {}, character});
        deliverMessages();
    }
    void pressKey(int keyCode) {
        nameField().keyPressed(juce::KeyPress{keyCode});
        deliverMessages();
    }
    // Queues a message of its own and waits for it. Messages arrive in order, so those posted
    // before have been handled by then. The flag is shared because a message that comes after the
    // wait has given up still writes to it.
    static void deliverMessages() {
        const auto reached = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([reached] { *reached = true; });
        ASSERT_TRUE(runMessageLoopUntil([&] { return *reached; }));
    }

    // Clears the request before answering, so that a new one made by the answer is not lost. If
    // nothing was asked, value() throws and the test fails.
    void pickFile(const juce::File& file) { std::exchange(fileRequest, std::nullopt).value().answer(file); }

    PMList::Item& rowNamed(const juce::String& name) {
        return findChildWhere<PMList::Item>(view(), [&](const auto& row) { return row.getName() == name; });
    }
    /// The selected row has a star in front.
    static Names rowsOf(const PMList& list) {
        Names names;
        for (const PMList::Item* row : findChildren<PMList::Item>(list))
            names.push_back(((row->isSelected() ? "*" : "") + row->getText()).toStdString());
        return names;
    }
    /// In brackets when it names no item of the library. Also checks that the library agrees.
    std::string shownName() {
        const LibraryItem &shown = bar().getCurrentPreset(), current = library.getCurrentItem();
        EXPECT_EQ(shown.name, current.name);
        EXPECT_EQ(shown.valid, current.valid);
        return (shown.valid ? shown.name : "(" + shown.name + ")").toStdString();
    }
    std::string errorText() {
        juce::String text;
        for (const PMErrorLine* line : findChildren<PMErrorLine>(window))
            if (line->isVisible())
                text += line->getText();
        return text.toStdString();
    }

    // The order of the members matters. The library needs the folder from the start, and the
    // manager, declared last, is destroyed first, while the library, the window and fileRequest
    // that it uses still exist.
    TemporaryFolder folder;
    const juce::File productFolder = AppDataFolder::getProductFolder(product::name, folder.get());
    FileLibrary library{"vispelpreset", product::appGroupId, "Factory Presets", "User Presets", folder.get()};

    std::string state = "swirl";
    std::optional<NameHashes> loaded, saved;
    std::function<void()> afterLoad;
    std::optional<FileRequest> fileRequest;

    juce::Component window;
    std::optional<PresetManagerController> manager;
};

} // namespace vispel::test
