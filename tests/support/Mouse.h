#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace vispel::test {

/// Sends a component the events of a real mouse, with no window needed. Positions are the component's own at the
/// time of the call. As with JUCE, a component that has been destroyed meanwhile hears nothing more.
///
///     Mouse(button).click();
///     Mouse(knob).holding(juce::ModifierKeys::altModifier).press().dragBy(0, -10).release();
class Mouse {
public:
    explicit Mouse(juce::Component& component) : target(&component) { at(component.getLocalBounds().getCentre()); }

    /// A mouse over whichever component would get a click at `position` in `root`, which itself need not be visible.
    static Mouse over(juce::Component& root, juce::Point<int> position) {
        juce::Component* hit = &root;
        for (juce::Component* child : root.getChildren())
            if (auto* found = child->getComponentAt(child->getLocalPoint(&root, position)))
                hit = found;
        return Mouse(*hit).at(hit->getLocalPoint(&root, position));
    }

    /// Flags of `juce::ModifierKeys`. With `rightButtonModifier`, that button is pressed instead of the left one.
    Mouse& holding(int modifierFlags) {
        modifiers = modifierFlags;
        return *this;
    }

    /// Puts the mouse somewhere without an event. It starts at the component's centre.
    Mouse& at(juce::Point<int> position) { return at(position.toFloat()); }
    Mouse& at(juce::Point<float> position) {
        if (target != nullptr)
            onScreen = target->localPointToGlobal(position);
        return *this;
    }
    Mouse& at(float x, float y) { return at(juce::Point{x, y}); }

    Mouse& enter() { return send(&juce::Component::mouseEnter, modifiers); }
    Mouse& exit() { return send(&juce::Component::mouseExit, modifiers); }
    Mouse& moveTo(float x, float y) { return at(x, y).send(&juce::Component::mouseMove, modifiers); }

    Mouse& press() {
        pressedOnScreen = onScreen;
        return send(&juce::Component::mouseDown, withButton());
    }
    Mouse& dragTo(float x, float y) { return at(x, y).send(&juce::Component::mouseDrag, withButton()); }
    Mouse& dragBy(float dx, float dy) {
        onScreen += {dx, dy};
        return send(&juce::Component::mouseDrag, withButton());
    }
    Mouse& release() { return send(&juce::Component::mouseUp, withButton()); }

    Mouse& click() { return press().release(); }

    /// Two clicks, and then the double-click event.
    Mouse& doubleClick() {
        click();
        const juce::ScopedValueSetter<int> secondClick(clickCount, 2);
        return click().send(&juce::Component::mouseDoubleClick, withButton());
    }

    Mouse& wheel(float deltaY) {
        if (target != nullptr)
            target->mouseWheelMove(makeEvent(modifiers), {0, deltaY, false, false, false});
        return *this;
    }

private:
    [[nodiscard]] int withButton() const {
        const bool hasButton = (modifiers & juce::ModifierKeys::allMouseButtonModifiers) != 0;
        return hasButton ? modifiers : modifiers | juce::ModifierKeys::leftButtonModifier;
    }

    [[nodiscard]] juce::MouseEvent makeEvent(int flags) const {
        using Source = juce::MouseInputSource;
        const auto now = juce::Time::getCurrentTime();
        const auto pressedAt = pressedOnScreen.value_or(onScreen);
        return {juce::Desktop::getInstance().getMainMouseSource(),
                target->getLocalPoint(nullptr, onScreen),
                flags,
                Source::defaultPressure,
                Source::defaultOrientation,
                Source::defaultRotation,
                Source::defaultTiltX,
                Source::defaultTiltY,
                target,
                target,
                now,
                target->getLocalPoint(nullptr, pressedAt),
                now,
                clickCount,
                pressedAt != onScreen};
    }

    Mouse& send(void (juce::Component::*handler)(const juce::MouseEvent&), int flags) {
        const juce::ScopedValueSetter<juce::ModifierKeys> held(juce::ModifierKeys::currentModifiers, flags);
        if (target != nullptr)
            (target.getComponent()->*handler)(makeEvent(flags));
        return *this;
    }

    juce::Component::SafePointer<juce::Component> target;
    juce::Point<float> onScreen;
    std::optional<juce::Point<float>> pressedOnScreen;
    int modifiers = 0, clickCount = 1;
};

/// The direct children, from the back to the front, in a form that matchers accept.
[[nodiscard]] inline std::vector<juce::Component*> childrenOf(const juce::Component& parent) {
    return {parent.getChildren().begin(), parent.getChildren().end()};
}

/// Every component of a type below `root`, at any depth, each before its own children.
template <typename Type>
[[nodiscard]] std::vector<Type*> findChildren(const juce::Component& root) {
    std::vector<Type*> found;
    for (juce::Component* child : root.getChildren()) {
        if (auto* match = dynamic_cast<Type*>(child))
            found.push_back(match);
        for (Type* match : findChildren<Type>(*child))
            found.push_back(match);
    }
    return found;
}

/// One of `findChildren`. Throws, and so fails the test, if there are not that many.
template <typename Type>
[[nodiscard]] Type& findChild(const juce::Component& root, std::size_t index = 0) {
    return *findChildren<Type>(root).at(index);
}

/// The first of `findChildren` for which `matches(child)` holds. Throws if there is none.
template <typename Type, typename Predicate>
[[nodiscard]] Type& findChildWhere(const juce::Component& root, Predicate matches) {
    for (Type* child : findChildren<Type>(root))
        if (matches(*child))
            return *child;
    throw std::out_of_range("No child matches");
}

} // namespace vispel::test
