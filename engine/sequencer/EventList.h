#pragma once

#include "engine/sequencer/EventPlayer.h"
#include "engine/storage/ByteReader.h"

#include <array>
#include <memory>

namespace vispel {

/// The drawn events of a pattern slot, sorted by start. A stroke list owns the slot's two one-shot lists; the three
/// share one length, one set of humanising values, one lock and one revision, and only the stroke list's `Timeline`
/// counts.
///
/// Any thread but the audio thread may read and edit, and each call locks by itself. Reads give copies and edits name
/// an event by its id, so a drag whose event was taken away by a load, a paste or a new length simply finds nothing:
///
///     const juce::ScopedLock lock(list.getLock()); // Only needed to make several calls one step.
///     if (auto node = list.findEvent(dragged)) {
///         node->velocity -= dy;
///         list.updateEvent(*node);
///     }
///
/// Velocities are limited to 0..1 and starts to 0..16 beats; an edit with a value that is not finite is refused.
class EventList : public Timeline {
    struct Shared;

public:
    /// A serialised form that has been parsed and checked.
    struct Form {
        struct Tail {
            int length;
            Humanising humanising;
        };
        std::array<std::vector<EventNode>, eventKinds.size()> events; ///< By `EventKind`.
        std::optional<Tail> tail;
    };

    /// An empty stroke list with its two one-shot lists.
    EventList();
    /// How a stroke list makes its one-shot lists.
    EventList(EventKind listKind, std::shared_ptr<Shared> slot);

    /// Any of the slot's three lists.
    [[nodiscard]] EventList& getList(EventKind wanted) noexcept { return *shared->lists[indexOf(wanted)]; }
    [[nodiscard]] const EventList& getList(EventKind wanted) const noexcept { return *shared->lists[indexOf(wanted)]; }

    [[nodiscard]] const juce::CriticalSection& getLock() const noexcept { return shared->lock; }
    /// Moves on with every change to any of the three lists (`mode` and `offset` aside). Takes no lock.
    [[nodiscard]] std::uint32_t getRevision() const noexcept { return shared->revision; }

    /// In start order.
    [[nodiscard]] std::vector<EventNode> getNodes() const;
    [[nodiscard]] std::optional<EventNode> findEvent(EventId id) const;

    /// Goes after the events with the same start. Gives the new event, or nothing when the list is full.
    std::optional<EventNode> addEvent(float start, float velocity, float length);
    /// Gives the event with `node.id` the values of `node`, and re-sorts. False when that event is gone.
    bool updateEvent(const EventNode& node);
    /// False when that event is gone.
    bool removeEvent(EventId id);

    /// Whole beats. Takes no lock.
    [[nodiscard]] int getLength() const noexcept { return shared->length; }
    /// Limited to 1..16; removes the events that no longer fit and cuts a stroke that sticks out.
    void setLength(int beats);

    [[nodiscard]] Humanising getHumanising() const;
    void setHumanising(const Humanising& values);

    /// Appends the serialised form of all three lists.
    void writeToData(juce::MemoryBlock& destination) const;
    /// Replaces all three lists; false, with nothing changed, when the data is damaged.
    bool loadFromData(Bytes data);
    /// The two halves of `loadFromData`, for a caller that has more to check before it replaces anything.
    [[nodiscard]] static std::optional<Form> parse(Bytes data);
    void load(const Form& form);

    /// Audio thread. Brings the three players up to date, unless an edit is under way.
    /// True when they have changed.
    bool takeSnapshot() noexcept { return shared->revision != shared->snapshotRevision && takeEditedSnapshot(); }
    /// Audio thread. Whether the players hold the last edit.
    [[nodiscard]] bool hasCurrentSnapshot() const noexcept { return shared->revision == shared->snapshotRevision; }
    /// Call before any other thread uses the list. Every later edit of the slot's lists counts in `edits` as well.
    void countEditsIn(std::atomic<std::uint32_t>& edits) noexcept { shared->edits = &edits; }
    /// Audio thread.
    [[nodiscard]] EventPlayer& getPlayer() noexcept { return player; }
    [[nodiscard]] const EventPlayer& getPlayer() const noexcept { return player; }

private:
    struct Shared {
        juce::CriticalSection lock;
        std::atomic<std::uint32_t> revision{0};
        std::atomic<int> length{defaultPatternBeats};
        Humanising humanising;
        EventId lastId = 0;
        std::array<EventList*, eventKinds.size()> lists{};
        std::uint32_t snapshotRevision = 0; // The audio thread's alone.
        std::atomic<std::uint32_t>* edits = nullptr;
    };

    /// Out of line, so that the check of every slot in every slice costs next to nothing while nothing is edited.
    bool takeEditedSnapshot() noexcept;
    /// Under the lock.
    void markEdited() noexcept;
    EventNode allocateNode(EventNode values);
    void resortByTime();
    void cutToLength(int beats);

    const EventKind kind;
    const std::shared_ptr<Shared> shared;
    std::vector<EventNode> nodes;
    std::array<std::unique_ptr<EventList>, 2> oneShotLists;
    EventPlayer player;
};

} // namespace vispel
