/*
 * Draws a row and tells a click from a scroll. The press records where the parent stands, and
 * clicked compares that with its position at the release, because scrolling moves the parent and
 * not the row within it. Selection is set from outside: a click merely reports to the delegate.
 */
#include "widgets/kit/QSListItem.h"

#include "widgets/kit/Images.h"

namespace vispel {
namespace {

/// A press during which the list has moved this far was a scroll, not a click.
constexpr int shortestScroll = 2;

juce::Justification alignmentFor(QSPlacement placement) {
    if (placement == QSPlacement::left)
        return juce::Justification::centredLeft;
    return placement == QSPlacement::right ? juce::Justification::centredRight : juce::Justification::centred;
}

} // namespace

QSListItem::QSListItem(const juce::String& rowText, QSListItemStyle rowStyle)
    : style(std::move(rowStyle)), text(rowText) {}

void QSListItem::setSelected(bool shouldBeSelected) {
    // Repainting only on a change lets the list call this for all its rows on every selection.
    if (std::exchange(selected, shouldBeSelected) != shouldBeSelected)
        repaint();
}

int QSListItem::getParentY() const {
    return getParentComponent() != nullptr ? getParentComponent()->getY() : 0;
}

void QSListItem::mouseDown(const juce::MouseEvent& event) {
    mouseDownParentY = getParentY();
    PressableComponent::mouseDown(event);
}

void QSListItem::clicked() {
    // A parent that moved from 0 to -1 still counts as a click, one that moved to -2 does not. A
    // selected row stays silent, so choosing it again does not reach the delegate.
    if (!selected && delegate != nullptr && std::abs(getParentY() - mouseDownParentY) < shortestScroll)
        delegate->itemClicked(this);
}

void QSListItem::paint(juce::Graphics& g) {
    const QSLabelStyle& look = style.labelStyle;
    auto area = getLocalBounds().toFloat();
    // Selected wins over pressed, here and for the text.
    g.setColour(selected      ? look.selectedBackgroundColour
                : isPressed() ? look.pressedBackgroundColour
                              : look.backgroundColour);
    g.fillRoundedRectangle(area, look.cornerSize);

    if (style.icon.isValid()) {
        const auto takeFromIconSide = [&](float width) {
            // Each call cuts its strip off area, so the text below gets what the icon leaves.
            return style.iconOnRight ? area.removeFromRight(width) : area.removeFromLeft(width);
        };
        // The strip is dropped on purpose: it is the gap between the row's edge and the icon.
        takeFromIconSide(style.iconInset);
        const auto column = takeFromIconSide(style.iconWidth);
        drawStretchedImage(g, style.icon, column.withSizeKeepingCentre(style.iconWidth, style.iconHeight));
    }

    g.setColour(selected ? look.selectedTextColour : isPressed() ? look.pressedTextColour : look.textColour);
    g.setFont(look.font);
    g.drawText(text, area.withTrimmedLeft(look.labelOffset.x).withTrimmedRight(style.rightMargin),
               alignmentFor(look.placement));
}

} // namespace vispel
