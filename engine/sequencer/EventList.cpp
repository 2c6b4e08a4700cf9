/*
 * Edits, saves and restores the three event lists of a pattern slot, which meet in one `Shared`
 * block with their lock, length, humanising values, id counter and revision. An edit changes the
 * nodes under the lock and ends in `markEdited`; the moved revision then tells the audio thread to
 * copy all three lists into their players. Loading has two steps: `parse` builds a checked `Form`
 * without touching a list, and `load` replaces the contents under the lock.
 */
#include "engine/sequencer/EventList.h"

#include "engine/storage/ByteWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vispel {
namespace {

constexpr std::size_t bytesPerEvent = 3 * sizeof(float);

// How far before the end of the pattern a stroke ends once it has been cut.
constexpr double cutMarginBeats = 0.001;

bool isFinite(const Humanising& values) noexcept {
    return std::isfinite(values.delay) && std::isfinite(values.shuffle) && std::isfinite(values.timeRandom) &&
           std::isfinite(values.velocityRandom);
}

// Refuses values that are not finite before clamping, since `std::clamp` lets a NaN through and a
// NaN start would break the sort. The rest is limited and the id kept: a velocity of 1.5 becomes
// 1.
std::optional<EventNode> checked(EventNode node) noexcept {
    if (!std::isfinite(node.start) || !std::isfinite(node.velocity) || !std::isfinite(node.length))
        return std::nullopt;
    constexpr auto longest = static_cast<float>(maxPatternBeats);
    node.start = std::clamp(node.start, 0.0f, longest);
    node.velocity = std::clamp(node.velocity, 0.0f, 1.0f);
    // Cutting a stroke at the very end of a pattern leaves a length just below 0, and files hold those.
    node.length = std::clamp(node.length, -longest, longest);
    return node;
}

std::optional<std::vector<EventNode>> readEvents(ByteReader& form) {
    const auto bytes = form.readCountedBytes();
    // Only whole 12-byte records pass, so the three unchecked reads per round below find their
    // bytes; a block of 30 bytes is refused.
    if (!bytes || bytes->size() % bytesPerEvent != 0 || bytes->size() / bytesPerEvent > maxEventsPerList)
        return std::nullopt;

    std::vector<EventNode> events;
    for (ByteReader reader(*bytes); !reader.atEnd();) {
        // Braces evaluate from left to right, which ties the reads to the stored order of start,
        // velocity and length; plain call arguments would not.
        const auto node = checked({*reader.read<float>(), *reader.read<float>(), *reader.read<float>()});
        if (!node)
            return std::nullopt;
        events.push_back(*node);
    }
    return events;
}

std::optional<EventList::Form::Tail> readTail(ByteReader& form) {
    constexpr std::size_t tailBytes = 24;
    if (form.remaining().size() < tailBytes)
        return std::nullopt;
    const EventList::Form::Tail tail{.length = *form.read<std::int32_t>(),
                                     .humanising = {.delay = *form.read<float>(),
                                                    .shuffle = *form.read<float>(),
                                                    .shuffleMode = *form.read<std::int32_t>(),
                                                    .timeRandom = *form.read<float>(),
                                                    .velocityRandom = *form.read<float>()}};
    if (tail.length < minPatternBeats || tail.length > maxPatternBeats || !isFinite(tail.humanising))
        return std::nullopt;
    return tail;
}

} // namespace

// The delegated constructor runs first, so `shared` exists when the one-shot lists are handed it
// and enter themselves in `lists`.
EventList::EventList() : EventList(EventKind::strokes, std::make_shared<Shared>()) {
    oneShotLists = {std::make_unique<EventList>(EventKind::oneShots1, shared),
                    std::make_unique<EventList>(EventKind::oneShots2, shared)};
}

EventList::EventList(EventKind listKind, std::shared_ptr<Shared> slot)
    : kind(listKind), shared(std::move(slot)), player(listKind) {
    // A bare pointer to this object, which therefore has to stay at the address where it was
    // built.
    shared->lists[indexOf(kind)] = this;
}

std::vector<EventNode> EventList::getNodes() const {
    const juce::ScopedLock lock(shared->lock);
    return nodes;
}

std::optional<EventNode> EventList::findEvent(EventId id) const {
    const juce::ScopedLock lock(shared->lock);
    const auto found = std::ranges::find(nodes, id, &EventNode::id);
    return found == nodes.end() ? std::nullopt : std::optional{*found};
}

std::optional<EventNode> EventList::addEvent(float start, float velocity, float length) {
    const juce::ScopedLock lock(shared->lock);
    const auto values = checked({start, velocity, length});
    if (!values || nodes.size() == maxEventsPerList)
        return std::nullopt;
    // A copy, because the sort may move the new node away from the back.
    const EventNode added = allocateNode(*values);
    resortByTime();
    markEdited();
    return added;
}

bool EventList::updateEvent(const EventNode& node) {
    const juce::ScopedLock lock(shared->lock);
    const auto values = checked(node);
    const auto found = std::ranges::find(nodes, node.id, &EventNode::id);
    if (!values || found == nodes.end())
        return false;
    *found = *values;
    resortByTime();
    markEdited();
    return true;
}

bool EventList::removeEvent(EventId id) {
    const juce::ScopedLock lock(shared->lock);
    if (std::erase_if(nodes, [id](const EventNode& node) { return node.id == id; }) == 0) {
        std::puts(nodes.empty() ? "REMOVE NOTE: No notes in list!" : "REMOVE NOTE: Note didn't exist. error");
        return false;
    }
    markEdited();
    return true;
}

void EventList::setLength(int beats) {
    const juce::ScopedLock lock(shared->lock);
    shared->length = std::clamp(beats, minPatternBeats, maxPatternBeats);
    // The length is shared, so each list has to be cut. What goes here does not come back when the
    // pattern is made longer again.
    for (EventList* list : shared->lists)
        list->cutToLength(shared->length);
    markEdited();
}

Humanising EventList::getHumanising() const {
    const juce::ScopedLock lock(shared->lock);
    return shared->humanising;
}

void EventList::setHumanising(const Humanising& values) {
    if (!isFinite(values))
        return;
    const juce::ScopedLock lock(shared->lock);
    shared->humanising = values;
    markEdited();
}

void EventList::writeToData(juce::MemoryBlock& destination) const {
    const juce::ScopedLock lock(shared->lock);
    ByteWriter writer(destination);
    for (const EventList* list : shared->lists) {
        // The count is in bytes: two events give 24. Ids are left out, since `load` hands out new
        // ones.
        writer.write<std::int32_t>(static_cast<std::int32_t>(list->nodes.size() * bytesPerEvent));
        for (const EventNode& node : list->nodes)
            for (const float value : {node.start, node.velocity, node.length})
                writer.write<float>(value);
    }
    writer.write<std::int32_t>(shared->length);
    writer.write<float>(shared->humanising.delay);
    writer.write<float>(shared->humanising.shuffle);
    writer.write<std::int32_t>(shared->humanising.shuffleMode);
    writer.write<float>(shared->humanising.timeRandom);
    writer.write<float>(shared->humanising.velocityRandom);
}

bool EventList::loadFromData(Bytes data) {
    const auto form = parse(data);
    if (form)
        load(*form);
    return form.has_value();
}

std::optional<EventList::Form> EventList::parse(Bytes data) {
    ByteReader reader(data);
    Form form;
    for (auto& list : form.events) {
        auto events = readEvents(reader);
        if (!events)
            return std::nullopt;
        list = std::move(*events);
    }
    // Data may end after the lists; the empty tail then makes `load` keep the slot's length and
    // humanising values.
    if (reader.atEnd())
        return form;
    form.tail = readTail(reader);
    return form.tail ? std::optional{std::move(form)} : std::nullopt;
}

void EventList::load(const Form& form) {
    const juce::ScopedLock lock(shared->lock);
    if (form.tail) {
        shared->length = form.tail->length;
        shared->humanising = form.tail->humanising;
    }
    for (EventList* list : shared->lists) {
        // `lastId` is not reset, so an id from before the load matches none of the new events.
        list->nodes.clear();
        for (const EventNode& node : form.events[indexOf(list->kind)])
            list->allocateNode(node);
        // Stored events can come in any order, but the players' binary searches need them sorted.
        list->resortByTime();
    }
    markEdited();
}

bool EventList::takeEditedSnapshot() noexcept {
    // Only tries the lock, so the audio thread does not wait for an edit. On failure
    // `snapshotRevision` stays behind and the next `takeSnapshot` tries again.
    const juce::ScopedTryLock attempt(shared->lock);
    if (!attempt.isLocked())
        return false;
    for (EventList* list : shared->lists)
        list->player.update(list->nodes, shared->length, shared->humanising);
    // Edits count up under this same lock, so the revision cannot have moved since the copying
    // began.
    shared->snapshotRevision = shared->revision;
    return true;
}

// The revision first, so that an audio thread that sees the count has moved also sees which list it was.
void EventList::markEdited() noexcept {
    ++shared->revision;
    if (shared->edits != nullptr)
        ++*shared->edits;
}

EventNode EventList::allocateNode(EventNode values) {
    // Counting up first makes 1 the first id and leaves 0 for none. The counter serves all three
    // lists, so no two of them share an id.
    values.id = ++shared->lastId;
    return nodes.emplace_back(values);
}

void EventList::resortByTime() {
    std::ranges::stable_sort(nodes, {}, &EventNode::start);
}

void EventList::cutToLength(int beats) {
    const auto patternEnd = static_cast<float>(beats);
    std::erase_if(nodes, [patternEnd](const EventNode& node) { return node.start >= patternEnd; });
    if (kind != EventKind::strokes)
        return; // A one-shot's length says whether it is open.
    // With 4 beats, a stroke from 3 of length 2 gets 0.999. One from 3.9995 gets about -0.0005,
    // the negative length that `checked` lets through.
    for (EventNode& node : nodes)
        if (node.end() >= patternEnd)
            node.length = static_cast<float>(beats - double{node.start} - cutMarginBeats);
}

} // namespace vispel
