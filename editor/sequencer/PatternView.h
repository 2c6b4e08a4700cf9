#pragma once

#include "editor/sequencer/BeatGrid.h"
#include "editor/sequencer/EditModeProvider.h"
#include "editor/sequencer/Plot.h"
#include "editor/sequencer/Progress.h"
#include "engine/sequencer/Sequencer.h"

#include <optional>

namespace vispel {

class AssetArchive;

/// What the envelope, stroke and one-shot views share: a beat grid over one pattern slot, a playhead below it, and
/// the mouse, turned into beats by the rules of the tool bar.
///
/// A drag lasts only while it is the pattern's one editor. Whatever else changes the pattern, on whichever thread,
/// ends it.
class PatternView : public juce::Component {
public:
    [[nodiscard]] int getSlot() const { return slot; }
    /// Another slot ends a drag.
    void setSlot(int newSlot);
    [[nodiscard]] int getGridIndex() const { return gridIndex; }
    void setGridIndex(int newIndex);

    /// Call on every tick. Moves the playhead, and repaints the rest only if it has changed.
    virtual void refresh();
    /// Ignores the mouse until it is pressed again.
    void endDrag() { drag.reset(); }

    [[nodiscard]] Plot getPlot() const;
    /// Where an edit at `beat` lands: on the grid if snapping is on, and always inside the pattern.
    [[nodiscard]] virtual float snapTime(float beat) const = 0;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override { endDrag(); }
    void paint(juce::Graphics&) override;
    void resized() override;

protected:
    /// Nothing is put nearer than this to the end of a pattern.
    static constexpr float endClearanceBeats = 0.002f;
    /// A click this near to what is there already picks that up, rather than adding more.
    static constexpr float addClearanceBeats = 0.05f;
    /// The eraser and the drag tool take only what lies this near to the pointer, across and down, so that a click in
    /// empty space never takes something from the other end of the pattern. A stroke or a hit that an addition is too
    /// near to lies within `addClearanceBeats` already, and is picked up however high the pointer is.
    static constexpr float reachPixels = 15;

    struct PatternState {
        std::uint32_t revision = 0;
        int beats = 0;
        bool playedByMidi = false; ///< The pattern is not in use, so it is neither shown nor edited.

        bool operator==(const PatternState&) const = default;
    };

    struct Press {
        EditMode tool;
        float beat;
        float depth; ///< As in `Plot`, and beyond 0..1 outside it.

        [[nodiscard]] float velocity() const { return 1 - std::clamp(depth, 0.0f, 1.0f); }
    };

    struct DragStep {
        float beat; ///< Where the drag has got to, before snapping.
        float beatChange, depthChange;
    };

    /// `stripHeight` is kept free between the plot and the playhead.
    explicit PatternView(float stripHeight = 0) : stripBelowPlot(stripHeight) {}
    void setup(AssetArchive&, Sequencer&, const EditModeProvider&);

    [[nodiscard]] Sequencer& getSequencer() const { return *sequencer; }
    [[nodiscard]] float snapWithin(float beat, float earliest, bool mayUseGrid = true) const;
    /// Whether the press lies within reach of `shape`, in the view's pixels. A point or a line may have no size.
    [[nodiscard]] bool isWithinReach(const Press&, juce::Rectangle<float> shape) const;

    [[nodiscard]] virtual PatternState getPatternState() const = 0;
    [[nodiscard]] virtual const juce::CriticalSection& getPatternLock() const = 0;
    /// Beats, or nothing while the shown pattern is not the one that plays.
    [[nodiscard]] virtual std::optional<double> getPlayPosition() const = 0;

    /// These two hold the pattern's lock. A press that begins a drag gives the beat at which it begins. Each step
    /// finds the pattern just as the call before has left it.
    [[nodiscard]] virtual std::optional<float> pressed(const Press&) = 0;
    virtual void dragged(const DragStep&) = 0;

    /// Holds no lock: draw from copies, as the audio thread takes no edits while the lock is held.
    virtual void paintPattern(juce::Graphics&, const Plot&) const = 0;
    /// Stands in for a pattern that is played by MIDI. The font and the colour are set.
    virtual void paintNotice(juce::Graphics&) const = 0;

    Progress progress;

private:
    struct Drag {
        juce::Point<float> lastMouse;
        float beat;
        PatternState patternAfterLastEdit;
    };

    [[nodiscard]] DragStep stepTo(juce::Point<float> mouse) const;
    void repaintIfPatternChanged();

    const float stripBelowPlot;
    Sequencer* sequencer = nullptr;
    const EditModeProvider* tools = nullptr;
    juce::Font font;
    int slot = 0, gridIndex = defaultGridIndex;
    PatternState shownPattern;
    std::optional<Drag> drag;
};

} // namespace vispel
