#pragma once

namespace vispel {

/// What a click does. The numbers are stored in the page's view settings.
enum class EditMode { drag = 0, add = 1, remove = 2 };

/// What the views ask of the tool bar. The answers include the modifier keys that are held.
class EditModeProvider {
public:
    virtual ~EditModeProvider() = default;

    [[nodiscard]] virtual EditMode getEditMode(bool rightButton) const = 0;
    [[nodiscard]] virtual bool isFine() const = 0;
    [[nodiscard]] virtual bool isHorizontalDragging() const = 0;
    [[nodiscard]] virtual bool isVerticalDragging() const = 0;
    [[nodiscard]] virtual bool isSnapToGrid() const = 0;
};

} // namespace vispel
