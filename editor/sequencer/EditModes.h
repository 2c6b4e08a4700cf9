#pragma once

#include "editor/sequencer/EditModeProvider.h"
#include "editor/sequencer/HelpBubble.h"
#include "editor/sequencer/PageViewSettings.h"
#include "widgets/kit/QSRadioButtons.h"
#include "widgets/kit/QSSwitchButton.h"

namespace vispel {

/// The tool bar: a choice of three tools, and four switches. Keys change it for as long as they are held: Ctrl adds,
/// Ctrl with Shift removes, Shift inverts snapping and Alt inverts fine dragging.
class EditModes : public juce::Component,
                  public EditModeProvider,
                  private QSSwitchButton::Delegate,
                  private QSParameterDelegate,
                  private QSRadioButtons::MouseDelegate {
public:
    class ChangeDelegate {
    public:
        virtual ~ChangeDelegate() = default;
        /// The user has clicked a tool or a switch. A held key does not count.
        virtual void editModeChanged() = 0;
    };

    void setup(AssetArchive&, ChangeDelegate* newDelegate);

    /// Call on every tick.
    void pollModifiers();

    /// As the user has set the bar. A held key changes only what it shows, and so plays no part here.
    [[nodiscard]] ToolSettings getSettings() const;
    /// Neither of these tells the delegate.
    void setSettings(const ToolSettings&);
    void setTool(EditMode);

    [[nodiscard]] EditMode getEditMode(bool rightButton) const override;
    [[nodiscard]] bool isFine() const override { return fineSwitch.getState(); }
    [[nodiscard]] bool isHorizontalDragging() const override { return horizontalSwitch.getState(); }
    [[nodiscard]] bool isVerticalDragging() const override { return verticalSwitch.getState(); }
    [[nodiscard]] bool isSnapToGrid() const override { return snapSwitch.getState(); }

    void paint(juce::Graphics&) override;
    void resized() override;

private:
    void switchChanged(QSSwitchButton*, bool state) override;
    void switchMouseEntered(QSSwitchButton*) override;
    void switchMouseExited(QSSwitchButton*) override { tooltip.shown = false; }

    void parameterValueChanged(QSParameterComponent*, int, float) override;
    float getParameterValue(int) override;

    void radioMouseEnter(QSRadioButtons*, int index) override;
    void radioMouseExit(QSRadioButtons*, int) override { tooltip.shown = false; }

    void setUpToolButtons(AssetArchive&);
    void reportChange();

    ChangeDelegate* changeDelegate = nullptr;

    // As the user has set them.
    EditMode tool = EditMode::drag;
    bool snapChoice = false, fineChoice = false;

    // The keys at the last poll.
    std::optional<EditMode> heldTool;
    bool shiftHeld = false, altHeld = false;

    QSRadioButtons toolButtons;
    QSSwitchButton horizontalSwitch, snapSwitch, verticalSwitch, fineSwitch;
    HelpBubble tooltip{25};
    juce::Image background;
};

} // namespace vispel
