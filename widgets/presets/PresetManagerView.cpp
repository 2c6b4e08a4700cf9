/*
 * Runs the preset overlay: two lists, a panel of buttons, the dialogues and the bar that opens it
 * all. User actions arrive through the delegate methods and go on to the controller or the
 * library, and showCategory then brings list, bar and panel back in line with the library's
 * current item. The controller's loadPreset only applies data, so step and listItemSelected select
 * the item in the library once loading has succeeded. The overlay and its background are children
 * of the covered component only from showPresetManager until plateClicked.
 */
#include "widgets/presets/PresetManagerView.h"

namespace vispel {
namespace {

constexpr int framePieceSize = 16;
constexpr int shadowWidth = 12; // The part of the frame that lies outside the panel.
// One pixel more than the shadow, so that a dialogue stays just inside the panel's edge.
constexpr int dialogueInset = shadowWidth + 1;
constexpr int headerHeight = 40, errorLineHeight = 17;
constexpr int buttonsLeft = 23, buttonsRight = 22, buttonsTop = 20, buttonsHeight = 24;
constexpr float captionRise = 10, cornerRadius = 2;

/// The two sunken fields that the lists lie in.
struct ListAreas {
    juce::Rectangle<float> categories, presets;
};

ListAreas getListAreas(juce::Rectangle<int> view) {
    constexpr double categoryShare = 0.4, presetShare = 0.6;
    constexpr double left = 19, top = 70, bottomMargin = 21, categoryExtraWidth = 10, gap = 7, presetWidthTrim = 24;
    // A view 632 wide and 500 high has an inner width of 600. The categories then start at 19 and
    // are 250 wide and 409 high, and the presets start at 276 and are 336 wide. As the shares add
    // up to one, 20 pixels stay free on the right at other widths too.
    const double innerWidth = view.getWidth() - 2 * framePieceSize;
    const juce::Rectangle categories{left, top, innerWidth * categoryShare + categoryExtraWidth,
                                     view.getHeight() - top - bottomMargin};
    const auto presets =
        categories.withX(categories.getRight() + gap).withWidth(innerWidth * presetShare - presetWidthTrim);
    return {categories.toFloat(), presets.toFloat()};
}

juce::Rectangle<int> getScrollerBounds(juce::Rectangle<float> listArea) {
    constexpr int topInset = 1, rightInset = 2;
    return {static_cast<int>(listArea.getX()), static_cast<int>(listArea.getY()) + topInset,
            static_cast<int>(listArea.getWidth()) - rightInset, static_cast<int>(listArea.getHeight())};
}

juce::Rectangle<int> getHeaderArea(juce::Rectangle<int> view) {
    return view.reduced(shadowWidth).withHeight(headerHeight);
}

// Goes by path rather than by indices, which a rescan can shift. Two invalid items do not count as
// the same.
bool isSameItem(const LibraryItem& a, const LibraryItem& b) {
    return a.valid && b.valid && a.path == b.path;
}

} // namespace

PresetManagerView::Background::Background(BackgroundPlateDelegate& owner) {
    delegate = &owner;
    // The alpha is 153 of 255, so the covered component still shows through at 40 per cent.
    colour = juce::Colour{0x99000000};
}

void PresetManagerView::Background::parentSizeChanged() {
    setBounds(0, 0, getParentWidth(), getParentHeight());
}

PresetManagerView::PresetManagerView(FileLibrary& itemLibrary, juce::Component& covered, Delegate& owner,
                                     PresetBarStyle style)
    : library(itemLibrary), coveredComponent(covered), controller(owner), presetBar(*this, std::move(style)) {
    const LibraryItem current = library.getCurrentItem();
    for (const LibraryCategory& category : library.getCategories())
        categoryList.addItem(category.name, category.index, false, category.index == current.categoryIndex);

    categoryScroller.setList(categoryList);
    presetScroller.setList(presetList);
    addAndMakeVisible(categoryScroller);
    addAndMakeVisible(presetScroller);
    addAndMakeVisible(panel);
    addChildComponent(errorLine);

    // Without a valid current item no category is opened: currentCategory stays -1 and the preset
    // list stays empty until showCategory is called.
    if (current.valid)
        showCategory(current.categoryIndex);
    else
        setCurrentPreset(current);
}

void PresetManagerView::showCategory(int categoryIndex) {
    // Stores the new index and compares the old one in a single step. A refresh of the category
    // already on show keeps both scroll positions, while a change of category sends both lists to
    // the top.
    const bool sameCategory = std::exchange(currentCategory, categoryIndex) == categoryIndex;
    if (!sameCategory) {
        categoryList.setSelected(categoryIndex);
        categoryScroller.updateList(false);
    }

    // Read once, so that the marked row and the bar agree even if a host changes the current item meanwhile.
    const LibraryItem current = library.getCurrentItem();
    presetList.clear();
    for (const LibraryItem& item : library.getItems(categoryIndex))
        presetList.addItem(item.name, item.itemIndex, item.isUser, isSameItem(item, current));
    setCurrentPreset(current);
    presetScroller.updateList(sameCategory);
    // A component's resized runs by itself only when its size changes. Twelve rows replaced by
    // twelve others leave the size as it was, so it is called here for the new rows.
    presetList.resized();
}

void PresetManagerView::setCurrentPreset(const LibraryItem& item) {
    // The bar also serves as the memory of what is shown: savePreset and saveAsPreset read the
    // item back from it.
    presetBar.setCurrentPreset(item);
    panel.setCurrentPreset(item);
}

void PresetManagerView::showImportedPreset() {
    setCurrentPreset(library.getCurrentItem());
    presetList.setSelected(-1);
}

void PresetManagerView::showWriteFailure(const juce::String& name) {
    showPresetManager();
    errorLine.showWriteFailure(name);
}

void PresetManagerView::showDeleteFailure(const juce::String& name) {
    errorLine.showDeleteFailure(name);
}

void PresetManagerView::askToOverwrite(const juce::String& name, std::function<void()> overwrite) {
    showPresetManager();
    pendingOverwrite.overwrite = std::move(overwrite);
    // The zeros fill the places of the category and item index, which PendingOverwrite ignores.
    overwriteQuestion.show("Overwrite file?", name, 0, 0);
}

void PresetManagerView::PendingOverwrite::dialogueClosed(bool confirmed, int, int) {
    // The action is taken out before it runs, so it runs at most once. It may also close the
    // overlay, which clears `overwrite`, without destroying the function that is still running. A
    // no drops it unused.
    if (const auto action = std::exchange(overwrite, nullptr); confirmed && action)
        action();
}

void PresetManagerView::showPresetManager() {
    // The background hears of its parent's size changes only while it has a parent, so it is
    // fitted anew at each opening. It is added before the overlay and therefore lies beneath it,
    // getting only the clicks that miss the overlay.
    background.setBounds(coveredComponent.getLocalBounds());
    coveredComponent.addAndMakeVisible(background);
    coveredComponent.addAndMakeVisible(*this);
}

void PresetManagerView::plateClicked() {
    errorLine.dismiss();
    saveAsDialogue.discardData();
    // Removing a component that is not a child does nothing, so there is no need to know which
    // dialogue is open.
    removeChildComponent(&saveAsDialogue);
    removeChildComponent(&confirmation);
    removeChildComponent(&overwriteQuestion);
    pendingOverwrite.overwrite = nullptr;
    coveredComponent.removeChildComponent(this);
    coveredComponent.removeChildComponent(&background);
}

void PresetManagerView::nextPreset() {
    step(Direction::next);
}

void PresetManagerView::previousPreset() {
    step(Direction::previous);
}

LibraryItem PresetManagerView::moveTo(Direction direction) {
    return direction == Direction::next ? library.nextItem() : library.previousItem();
}

void PresetManagerView::step(Direction direction) {
    const LibraryItem start = library.getCurrentItem();
    if (!start.valid)
        return;

    // If item 4 follows item 3 but does not load, the first round leaves `reached` at 4 and the
    // second tries the item after that. The walk ends at the first item that loads, or when the
    // library has no further one to give.
    for (LibraryItem reached = start;;) {
        const LibraryItem neighbour = moveTo(direction);
        // Past either end the library gives no item. Before an empty category it stays where it is, and loading that
        // item again would only throw away the user's edits.
        if (!neighbour.valid || isSameItem(neighbour, reached))
            break;
        if (controller.loadPreset(neighbour.categoryIndex, neighbour.itemIndex)) {
            library.selectItem(neighbour.categoryIndex,
                               neighbour.itemIndex); // The provider may have chosen a namesake.
            showCategory(neighbour.categoryIndex);
            return;
        }
        reached = neighbour;
    }
    // Each failed attempt has already made its neighbour the library's current item, so the walk
    // is undone here by selecting the starting item again.
    library.selectItemByName(library.getCategoryName(start.categoryIndex), start.name);
    showCategory(start.categoryIndex);
}

bool PresetManagerView::hasNext() const {
    return library.hasNextItem();
}

bool PresetManagerView::hasPrevious() const {
    const LibraryItem current = library.getCurrentItem();
    // Goes by the indices alone: item 0 of category 2 counts as having a predecessor, item 0 of
    // category 0 does not.
    return current.valid && (current.categoryIndex > 0 || current.itemIndex > 0);
}

void PresetManagerView::listItemSelected(PMList::Kind kind, int index) {
    errorLine.dismiss();
    if (kind == PMList::Kind::categories) {
        // A change of category scrolls the category list to the top, which would pull the clicked
        // row away from under the mouse. The old position is therefore put back afterwards.
        const int scrollY = categoryScroller.getViewPositionY();
        showCategory(index);
        categoryScroller.setViewPosition(0, scrollY);
        return;
    }

    const int category = currentCategory; // The provider may show another while it loads.
    // If the data is refused, the library keeps its current item and the bar its name.
    if (controller.loadPreset(category, index)) {
        library.selectItem(category, index);
        showCategory(category);
    }
}

void PresetManagerView::listItemAction(PMList::Kind kind, int index) {
    errorLine.dismiss();
    // Category and row go along with the question, so that the answer does not depend on which
    // category is on show by then.
    if (kind == PMList::Kind::presets)
        confirmation.show("Delete preset?", library.getItemName(currentCategory, index), currentCategory, index);
}

void PresetManagerView::dialogueClosed(bool confirmed, int categoryIndex, int itemIndex) {
    if (confirmed)
        controller.deletePreset(categoryIndex, itemIndex);
}

void PresetManagerView::savePreset() {
    errorLine.dismiss();
    // Read before the data is asked for, because the provider may refresh the bar during that call
    // and so change the item named there.
    const LibraryItem shown = presetBar.getCurrentPreset();
    const auto data = controller.getPresetData();
    if (!data)
        return;

    // If a host has changed the current item since the bar was last told, the data no longer belongs to the item
    // shown, and the item that it does belong to is not the one that the user means. Neither may be overwritten.
    if (!isSameItem(shown, library.getCurrentItem()) || !controller.storePreset(shown.categoryIndex, shown.name, *data))
        showWriteFailure(shown.name);

    // Saving rescans the folder, where another instance may have added or deleted files and so moved the rows.
    showCategory(currentCategory);
}

void PresetManagerView::saveAsPreset() {
    errorLine.dismiss();
    auto data = controller.getPresetData();
    if (!data)
        return;

    // What another instance has saved since the last scan must not be replaced without asking either.
    const int category = library.firstUserCategory();
    library.scanCategory(category);
    // The scan may have moved the rows of the category on show, so the list is filled again before
    // the dialogue opens.
    showCategory(currentCategory);

    // The dialogue takes over the data as it is now, so edits made while the name is being typed
    // are not part of what gets saved.
    saveAsDialogue.show(category, presetBar.getCurrentPreset(), std::move(*data));
    addAndMakeVisible(saveAsDialogue);
}

void PresetManagerView::importPreset() {
    errorLine.dismiss();
    controller.importPreset();
}

void PresetManagerView::exportPreset() {
    errorLine.dismiss();
    controller.exportPreset();
}

bool PresetManagerView::nameExists(int categoryIndex, const juce::String& name) const {
    // Either test is enough for a yes: an item of that name in the library, or a file that saving
    // would replace. The dialogue chooses between Save and Overwrite by this answer.
    return library.findItemByName(name, categoryIndex).valid || library.wouldReplaceFile(name, categoryIndex);
}

void PresetManagerView::saveCancelled() {
    removeChildComponent(&saveAsDialogue);
}

bool PresetManagerView::saveConfirmed(int categoryIndex, const juce::String& name, const juce::MemoryBlock& data) {
    const bool saved = controller.storePreset(categoryIndex, name, data);
    if (saved)
        removeChildComponent(&saveAsDialogue);
    // After a success the list turns to the category that received the item, so that its row can
    // be seen. After a failure the category on show is only refreshed.
    showCategory(saved ? categoryIndex : currentCategory);
    return saved;
}

void PresetManagerView::paint(juce::Graphics& g) {
    paintFrame(g);

    const auto header = getHeaderArea(getLocalBounds()).toFloat();
    juce::Path headerShape;
    // The four flags round the upper corners only; the lower edge of the header stays square.
    headerShape.addRoundedRectangle(header.getX(), header.getY(), header.getWidth(), header.getHeight(), cornerRadius,
                                    cornerRadius, true, true, false, false);
    g.setColour(juce::Colour{0xff141414});
    g.fillPath(headerShape);

    const auto paintListField = [&g](juce::Rectangle<float> area, const juce::Image& caption) {
        PMLook::drawCaption(g, caption, area.getPosition().translated(0, -captionRise));
        g.setColour(juce::Colour{0xff2b2b2b});
        g.fillRoundedRectangle(area, cornerRadius);
    };
    // The same areas place the scrollers in resized, so the painted fields and the lists on them
    // stay together.
    const ListAreas lists = getListAreas(getLocalBounds());
    paintListField(lists.categories, categoryCaption);
    paintListField(lists.presets, presetCaption);
}

void PresetManagerView::paintFrame(juce::Graphics& g) const {
    const auto paintRow = [&g](juce::Rectangle<float> row, const juce::Image& left, const juce::Image& middle,
                               const juce::Image& right) {
        g.drawImage(left, row.removeFromLeft(framePieceSize));
        // Both ends are cut off the row before the middle is drawn, which then stretches over what
        // is left. The corners keep their 16 by 16 pixels: in a view of 632 by 500 the centre
        // piece covers 600 by 468.
        g.drawImage(right, row.removeFromRight(framePieceSize));
        g.drawImage(middle, row);
    };
    auto area = getLocalBounds().toFloat();
    paintRow(area.removeFromTop(framePieceSize), frame.topLeft, frame.top, frame.topRight);
    paintRow(area.removeFromBottom(framePieceSize), frame.bottomLeft, frame.bottom, frame.bottomRight);
    paintRow(area, frame.left, frame.centre, frame.right);
}

void PresetManagerView::resized() {
    const auto bounds = getLocalBounds();
    panel.setBounds(buttonsLeft, buttonsTop, getWidth() - buttonsLeft - buttonsRight, buttonsHeight);

    const auto header = getHeaderArea(bounds);
    // The header runs from 12 to 52, so the error line takes 52 to 69 and ends just above the
    // lists, which start at 70.
    errorLine.setBounds(header.withY(header.getBottom()).withHeight(errorLineHeight));

    const ListAreas lists = getListAreas(bounds);
    categoryScroller.setBounds(getScrollerBounds(lists.categories));
    presetScroller.setBounds(getScrollerBounds(lists.presets));

    // The dialogues are sized even while they are not on screen, because adding them later does
    // not set their bounds.
    saveAsDialogue.setBounds(bounds.reduced(dialogueInset));
    confirmation.setBounds(bounds.reduced(dialogueInset));
    overwriteQuestion.setBounds(bounds.reduced(dialogueInset));
}

} // namespace vispel
