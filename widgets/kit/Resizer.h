#pragma once

#include "widgets/kit/DraggableComponent.h"

namespace vispel {

/// A handle that is dragged up and down. Its position is a share of another component's height. It never moves
/// itself: its owner lays it out again, with `placeAt`.
class Resizer : public DraggableComponent {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void resizerDragged(float position) = 0;
    };

    void setup(const juce::Image& whenIdle, const juce::Image& whenDragged, juce::Component* newReference,
               Delegate* newDelegate, float initialPosition, float lowest, float highest, float newTopOffset);

    [[nodiscard]] float getSplitPosition() const { return position; }
    /// For a position that was changed elsewhere. Tells nobody.
    void setSplitPosition(float newPosition) { position = newPosition; }

    /// Takes the size of the dragged image, with its top `topOffset` pixels below the position.
    void placeAt(float x);

    void paint(juce::Graphics&) override;

private:
    void draggedBy(juce::Point<float> distance) override;
    [[nodiscard]] float referenceHeight() const;

    Delegate* delegate = nullptr;
    juce::Component* reference = nullptr;
    juce::Image idleImage, dragImage;
    float position = 0, minimum = 0, maximum = 1, topOffset = 0;
};

} // namespace vispel
