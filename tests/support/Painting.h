#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vispel::test {

[[nodiscard]] inline juce::Image solidImage(juce::Colour colour, int width = 8, int height = 8) {
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    return image;
}

[[nodiscard]] inline juce::Image snapshotOf(juce::Component& component, float scale = 1) {
    return component.createComponentSnapshot(component.getLocalBounds(), true, scale);
}

/// Allows for JUCE's renderer, which leaves the last column of a clip region a shade short of covered.
[[nodiscard]] inline bool isNear(juce::Colour a, juce::Colour b) {
    return std::max({std::abs(a.getAlpha() - b.getAlpha()), std::abs(a.getRed() - b.getRed()),
                     std::abs(a.getGreen() - b.getGreen()), std::abs(a.getBlue() - b.getBlue())}) <= 3;
}

/// The smallest rectangle around the pixels of this colour.
[[nodiscard]] inline juce::Rectangle<int> extentOf(juce::Colour colour, const juce::Image& image) {
    juce::Rectangle<int> extent;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isNear(image.getPixelAt(x, y), colour))
                extent = extent.getUnion({x, y, 1, 1});
    return extent;
}

[[nodiscard]] inline bool looksTheSame(const juce::Image& a, const juce::Image& b) {
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return a.getBounds() == b.getBounds();
}

/// Notes what a component and its children ask to have repainted. It makes the component visible, and must not
/// outlive it.
class RepaintWatcher {
public:
    explicit RepaintWatcher(juce::Component& watched) : component(watched) {
        component.setVisible(true);
        component.setCachedComponentImage(new Spy(*this));
        dirty = {};
    }
    ~RepaintWatcher() { component.setCachedComponentImage(nullptr); }

    /// The rectangle around all that was asked for since the last call.
    [[nodiscard]] juce::Rectangle<int> takeDirtyArea() { return std::exchange(dirty, {}); }

private:
    struct Spy : juce::CachedComponentImage {
        explicit Spy(RepaintWatcher& owner) : watcher(owner) {}
        void paint(juce::Graphics& g) override { watcher.component.paintEntireComponent(g, false); }
        bool invalidateAll() override { return invalidate(watcher.component.getLocalBounds()); }
        bool invalidate(const juce::Rectangle<int>& area) override {
            watcher.dirty = watcher.dirty.getUnion(area);
            return true;
        }
        void releaseResources() override {}
        RepaintWatcher& watcher;
    };

    juce::Component& component;
    juce::Rectangle<int> dirty;
};

} // namespace vispel::test

namespace juce {

/// Let GoogleTest show these in its messages.
template <typename Number>
void PrintTo(const Rectangle<Number>& rectangle, std::ostream* out) {
    *out << rectangle.toString();
}

inline void PrintTo(const Colour& colour, std::ostream* out) {
    *out << colour.toString();
}

} // namespace juce
