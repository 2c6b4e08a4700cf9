#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel {

class QSParameterComponent;

/// Holds the values that bound widgets stand for. It must outlive them: a widget that is destroyed in the middle of
/// a drag still ends its gesture.
class QSParameterDelegate {
public:
    virtual ~QSParameterDelegate() = default;

    virtual void parameterValueChanged(QSParameterComponent*, int /*index*/, float /*value*/) {}
    virtual void parameterMouseEntered(QSParameterComponent*, int /*index*/) {}
    virtual void parameterMouseExited(QSParameterComponent*, int /*index*/) {}
    virtual void parameterGestureStarted(QSParameterComponent*, int /*index*/) {}
    virtual void parameterGestureEnded(QSParameterComponent*, int /*index*/) {}

    virtual juce::String getParameterText(int /*index*/) { return "strVal"; }
    virtual juce::String getParameterName(int index) { return "PAR" + juce::String(index); }
    /// The value that a double-click restores.
    virtual float getParameterDefault(int /*index*/) { return 0; }
    virtual float getParameterValue(int /*index*/) { return 0; }
};

/// A widget that shows a normalised value which lives elsewhere. Message thread only, like the whole kit.
class QSParameterComponent : public juce::Component {
public:
    static constexpr int unbound = -1;

    ~QSParameterComponent() override { endGesture(); }

    virtual void setDelegate(QSParameterDelegate* newDelegate) { delegate = newDelegate; }
    virtual void setParameterIndex(int index) { parameterIndex = index; }
    [[nodiscard]] virtual int getParameterIndex() const { return parameterIndex; }

    /// Stores the value as it is, without telling the delegate. Only another value repaints.
    virtual void setValue(float newValue, bool shouldRepaint);
    virtual void setValue(float newValue) { setValue(newValue, true); }
    [[nodiscard]] virtual float getValue() const { return value; }

    /// Takes the delegate's value and says whether it was another. With `notify`, the delegate hears of the change.
    virtual bool updateFromDelegate(bool notify);

    /// Hooks for widgets that hold more than one value.
    [[nodiscard]] virtual float getCurrentValue() const { return getValue(); }
    [[nodiscard]] virtual float getAuxValueA() const { return 0; }
    [[nodiscard]] virtual float getAuxValueB() const { return 0; }
    virtual void applyValue(int /*index*/, float newValue) { setValue(newValue); }
    virtual void onAuxEventA() {}
    virtual void onAuxEventB() {}

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;

protected:
    /// Each of these calls the delegate, which may destroy the widget. A result of false says that it has.
    bool beginGesture();
    bool reportValue();
    void endGesture();
    void editInOneGesture(float newValue);

    QSParameterDelegate* delegate = nullptr;
    float value = 0;
    int parameterIndex = unbound;

private:
    bool gestureIsOpen = false;
};

/// Makes every bound widget below `root` re-read its value, without notifying any delegate.
void refreshParameterComponents(juce::Component& root);

} // namespace vispel
