/*
 * Edits a block's stroke records and pairs them up, carrying the velocity of a stroke that still
 * sounds into the next block. Starts and ends are added before `settle` walks them in time order;
 * the silent stop comes after it, and so clears the carried velocity itself.
 */
#include "engine/sequencer/BrushRecords.h"

#include "engine/sequencer/EventPlayer.h"

#include <algorithm>

namespace vispel {
namespace {

// More than the sequencer ever adds to a block's strokes.
constexpr std::size_t maxAddedRecords = 8;

// Still the block's first sample, but after everything else that happens there.
constexpr double silentStopTime = 0.999;

} // namespace

BrushRecords::BrushRecords() {
    records.reserve(EventPlayer::maxRecords + maxAddedRecords);
}

bool BrushRecords::hasStart() const noexcept {
    return std::ranges::any_of(records, &EventRecord::on);
}

bool BrushRecords::hasStartBy(int sampleOffset) const noexcept {
    return std::ranges::any_of(
        records, [&](const EventRecord& record) { return record.on && record.sampleOffset() <= sampleOffset; });
}

void BrushRecords::addStart(int sampleOffset, float velocity) noexcept {
    insert({true, velocity, static_cast<double>(sampleOffset)});
}

void BrushRecords::addEnd(int sampleOffset) noexcept {
    insert({false, 0, static_cast<double>(sampleOffset)});
}

void BrushRecords::addSilentEnd(int sampleOffset) noexcept {
    insert({false, EventRecord::silent, static_cast<double>(sampleOffset)});
}

// Compacts the list in place. An end takes the velocity of the latest start, perhaps from an
// earlier block, and is dropped if nothing sounds: start 0.8, end, end becomes start 0.8, end 0.8.
// Silent ends stay regardless.
void BrushRecords::settle() noexcept {
    auto kept = records.begin();
    for (EventRecord record : records) {
        if (!record.on && record.velocity != EventRecord::silent) {
            if (!soundingVelocity)
                continue;
            record.velocity = *soundingVelocity;
        }
        soundingVelocity = record.on ? std::optional{record.velocity} : std::nullopt;
        *kept++ = record;
    }
    records.erase(kept, records.end());
}

void BrushRecords::addSilentStop() noexcept {
    insert({false, EventRecord::silent, silentStopTime});
    soundingVelocity.reset();
}

// Among equal times the last one added comes first: a start and then an end added at sample 10
// play as end, start.
void BrushRecords::insert(EventRecord record) noexcept {
    records.insert(std::ranges::lower_bound(records, record.time, {}, &EventRecord::time), record);
}

} // namespace vispel
