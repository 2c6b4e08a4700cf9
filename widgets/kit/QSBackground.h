#pragma once

#include "widgets/kit/QSDynamicImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vispel {

/// Marks a component with a `QSBackground` of its own: an enclosing background leaves out what lies inside it.
class QSBackgroundLayer {};

/// All that stands still in a window, a page or a popup, drawn once into one image of twice the logical size.
class QSBackground {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// Draws in logical pixels, over the fill and the background image and under the widgets' static parts.
        virtual void paintBackground(juce::Graphics&, float width, float height) = 0;
    };

    explicit QSBackground(Delegate* painter = nullptr) : delegate(painter) {}

    /// For the owner's `resized`, once its children are laid out. Nothing else renews the image.
    void rebuild(juce::Component& owner, float width, float height);

    /// For the owner's `paint`.
    void paint(juce::Graphics&, juce::Rectangle<float> bounds) const;

    /// The cache, or `fallbackImage` until there is one.
    [[nodiscard]] const juce::Image& getImage() const { return cache ? cache->getImage() : fallbackImage; }

    Delegate* delegate;
    juce::Colour fillColour{0xff7f7f7f};
    juce::Image backgroundImage, fallbackImage;

private:
    void paintBackdrop(float width, float height);

    std::unique_ptr<QSDynamicImage> cache;
};

} // namespace vispel
