/*
 * Parses the drum notation line by line into pattern events and a speed envelope.
 * `readSequenceNotation` splits a line into its keyword and the rest, and passes rows to a
 * `SequenceReader`, which starts at a "sequence" line and is finished by the next "sequence" or
 * "category" line or the end of the text. The rows of a sequence share `beats`, which the first of
 * them sets and the others must match, and `feel`, which must be complete before the first row
 * because the speed points are swung by it.
 */
#include "content/factory/SequenceNotation.h"

#include "content/factory/Require.h"

#include <algorithm>
#include <cmath>

namespace vispel::content {
namespace {

constexpr int longestName = 13;

// What the sequencer page keeps between a stroke and the next, and the least at which it tells two things apart.
constexpr float strokeGapBeats = 0.001f, leastSpacingBeats = 0.05f;

// Two rows share each lane and differ in `open`, which `readHits` stores as a length of 1 or 0.
struct HitRow {
    const char* keyword;
    EventKind lane;
    bool open;
};

constexpr std::array hitRows{HitRow{"tap", EventKind::oneShots1, false}, HitRow{"tone", EventKind::oneShots1, true},
                             HitRow{"tick", EventKind::oneShots2, false}, HitRow{"slap", EventKind::oneShots2, true}};

// `shapeSegment` copies the time handle as it is, but blends the level handle between the levels
// of the two points.
struct Shape {
    juce::juce_wchar symbol;
    float timeHandle;
    float levelHandle; ///< From the first point's level (0) to the second's (1).
};

// A level handle at 0 starts a move gently and a time handle at 1 ends it gently. The swell is kept shallow enough to
// be heard before the hit that it leads to.
constexpr std::array shapes{Shape{'~', 1, 0}, Shape{'<', 0.5f, 0.25f}, Shape{'>', 0.5f, 0.9f}, Shape{'-', 0.5f, 0.5f}};

// A word of the feel line, with the lowest number it accepts and the field's value at 100: "delay
// -50" stores -50 / 100 * 0.1 = -0.05.
struct Slider {
    const char* keyword;
    float Humanising::*value;
    int lowestShown;
    float valueAt100;
};

// Both swing words set the same field, and `readFeel` tells them apart by the shuffle mode.
constexpr std::array sliders{
    Slider{"swing8", &Humanising::shuffle, 0, 1}, Slider{"swing16", &Humanising::shuffle, 0, 1},
    Slider{"delay", &Humanising::delay, -100, 0.1f}, Slider{"time", &Humanising::timeRandom, 0, 0.1f},
    Slider{"velocity", &Humanising::velocityRandom, 0, 0.5f}};

// Returns a reference into the table, which must therefore outlive it, as the constants above do.
template <typename Table>
const auto& lookUp(const Table& table, const juce::String& keyword) {
    const auto found = std::ranges::find_if(table, [&](const auto& row) { return keyword == row.keyword; });
    require(found != table.end(), "\"" + keyword + "\" means nothing here");
    return *found;
}

juce::StringArray wordsOf(const juce::String& text) {
    auto words = juce::StringArray::fromTokens(text, false);
    words.removeEmptyStrings();
    return words;
}

/// One character of a row, and the beats that it takes up.
struct Step {
    juce::juce_wchar symbol;
    float start, end;

    [[nodiscard]] bool isDigit() const { return symbol >= '1' && symbol <= '9'; }
    // Meaningful for digits only: '9' gives 1 and '1' about 0.11. There is no '0', since `isDigit`
    // refuses it.
    [[nodiscard]] float strength() const { return static_cast<float>(symbol - '0') / 9; }
};

/// Where an event drawn at `beats` is heard, chance and delay aside.
float swung(float beats, const Humanising& feel) {
    const Humanising shuffleAlone{.shuffle = feel.shuffle, .shuffleMode = feel.shuffleMode};
    return shuffleAlone.humanize(beats, 0, maxPatternBeats);
}

/// Sets the handles of the segment from one point to the next.
void shapeSegment(EnvelopePoint& from, const EnvelopePoint& to, juce::juce_wchar symbol) {
    // The result is dereferenced unchecked, so the symbol must be in the table. `stepsOf` admits
    // only those four to the speed row, and `readSpeed` puts in '~' where none is written.
    const Shape& shape = *std::ranges::find(shapes, symbol, &Shape::symbol);
    from.cx = shape.timeHandle;
    from.cy = std::lerp(from.y, to.y, shape.levelHandle);
}

/// Gathers the lines of one sequence.
class SequenceReader {
public:
    SequenceReader(const juce::String& category, const juce::String& name) {
        require(category.isNotEmpty(), "a sequence needs a category");
        require(name.isNotEmpty() && name.length() <= longestName, "the name does not fit the sequence bar");
        sequence.category = category;
        sequence.name = name;
    }

    void readLine(const juce::String& keyword, const juce::String& rest) {
        // Also keeps the record from which `finish` learns whether the required rows were there.
        require(keywordsSeen.addIfNotAlreadyThere(keyword), "\"" + keyword + "\" is there twice");
        if (keyword == "feel")
            readFeel(wordsOf(rest));
        else if (keyword == "speed")
            readSpeed(stepsOf(rest, "~<>-"));
        else if (keyword == "brush")
            readStrokes(stepsOf(rest, "-."));
        else
            readHits(lookUp(hitRows, keyword), rest);
    }

    [[nodiscard]] FactorySequence finish() {
        require(keywordsSeen.contains("speed") && keywordsSeen.contains("brush"),
                sequence.name + " needs a speed row and a brush row");
        // The length is known only once a row has been read, which the check above ensures.
        sequence.events.tail = {.length = beats, .humanising = feel};
        sequence.envelope.length = beats;
        return sequence;
    }

private:
    // Splits a row into beats at its spaces, and each beat evenly into its characters. Bar lines
    // are dropped before the split, so they do not separate beats by themselves. In the second
    // group, "5.3." has steps at 1, 1.25, 1.5 and 1.75.
    std::vector<Step> stepsOf(const juce::String& row, const juce::String& symbols) {
        const auto groups = wordsOf(row.removeCharacters("|"));
        require(groups.size() >= minPatternBeats && groups.size() <= maxPatternBeats, "a row has 1 to 16 beats");
        require(beats == 0 || groups.size() == beats, "this row is not as long as the one above");
        beats = groups.size();

        std::vector<Step> steps;
        for (int beat = 0; beat < beats; ++beat) {
            const juce::String& group = groups[beat];
            require(group.containsOnly("123456789" + symbols), "\"" + group + "\" does not belong in this row");
            // Each time is worked out afresh instead of being summed up, so a step ends exactly
            // where the next one starts, across beats too.
            const auto beatsAt = [&](int step) { return static_cast<float>(beat + double(step) / group.length()); };
            for (int step = 0; step < group.length(); ++step)
                steps.push_back({group[step], beatsAt(step), beatsAt(step + 1)});
        }
        return steps;
    }

    void readFeel(const juce::StringArray& words) {
        // `beats` stays 0 until a row is read. A later feel would miss the speed points that are
        // already swung.
        require(beats == 0, "the feel comes before the rows");
        for (int i = 0; i < words.size(); i += 2) {
            const Slider& slider = lookUp(sliders, words[i]);
            // `getIntValue` makes a number of almost any text, so the number is turned back and
            // compared, which refuses "5x" and "05". A last word without a partner meets an empty
            // string here and is refused as well.
            const int shown = words[i + 1].getIntValue();
            require(juce::String(shown) == words[i + 1] && shown >= slider.lowestShown && shown <= 100,
                    words[i] + " needs a number that its slider can show");
            feel.*slider.value = static_cast<float>(shown) / 100 * slider.valueAt100;
        }
        feel.shuffleMode = words.contains("swing16") ? Humanising::sixteenthNotes : Humanising::eighthNotes;
    }

    // The engine swings events but not the envelope, so its points are drawn where the events will be heard.
    void readSpeed(std::vector<Step> steps) {
        require(steps.front().isDigit(), "the speed row begins with a digit");
        // Repeats the first digit at the end of the row, so that the envelope closes at the level
        // where it began and the shape after the last digit has a point to lead to.
        steps.push_back({steps.front().symbol, steps.back().end, steps.back().end});

        auto& points = sequence.envelope.points;
        juce::String shape;
        for (const Step& step : steps) {
            if (!step.isDigit()) {
                // A run of one symbol counts as a single shape and only takes up time: "5~~9" is
                // fine, "5~<9" is not.
                require(shape.isEmpty() || shape[0] == step.symbol, "two shapes lead to one point");
                shape += step.symbol;
                continue;
            }
            // The level runs downwards: '9' lies at 0 and '1' at about 0.89.
            const EnvelopePoint point{.x = swung(step.start, feel), .y = 1 - step.strength()};
            if (!points.empty()) {
                require(point.x - points.back().x > leastSpacingBeats, "two points are too close together");
                // The handles belong to the earlier point, so they can be set only now that the
                // next point is known.
                shapeSegment(points.back(), point, shape.isEmpty() ? '~' : shape[0]);
            }
            points.push_back(point);
            shape.clear();
        }
    }

    void readStrokes(const std::vector<Step>& steps) {
        auto& strokes = sequence.events.events[indexOf(EventKind::strokes)];
        bool brushDown = false;
        for (const Step& step : steps) {
            // A '-' carries on the stroke before it, so it cannot follow a '.' or open the row. A
            // digit straight after a stroke begins a new one.
            require(brushDown || step.symbol != '-', "a stroke begins with a digit");
            brushDown = step.symbol != '.';
            if (step.isDigit())
                strokes.push_back({.start = step.start, .velocity = step.strength()});
            // Extended at each step that the stroke lasts. In the first beat, "5--." starts at 0
            // and grows to 0.75 - 0.001 = 0.749, and the gap keeps it apart from a stroke that
            // follows at once.
            if (brushDown)
                strokes.back().length = step.end - strokes.back().start - strokeGapBeats;
        }
    }

    void readHits(const HitRow& row, const juce::String& text) {
        auto& lane = sequence.events.events[indexOf(row.lane)];
        for (const Step& step : stepsOf(text, ".")) {
            if (!step.isDigit())
                continue;
            // The lane may already hold the hits of its other row, so each hit is inserted in
            // order of start, which this search relies on. It finds the first hit later than 0.05
            // beats before the new one; if that is also more than 0.05 beats after it, nothing is
            // too close on either side.
            const auto next = std::ranges::upper_bound(lane, step.start - leastSpacingBeats, {}, &EventNode::start);
            require(next == lane.end() || next->start > step.start + leastSpacingBeats,
                    "two hits of one lane fall together");
            lane.insert(next, {.start = step.start, .velocity = step.strength(), .length = row.open ? 1.0f : 0.0f});
        }
    }

    FactorySequence sequence{};
    Humanising feel;
    // 0 until the first row is read.
    int beats = 0;
    juce::StringArray keywordsSeen;
};

} // namespace

std::vector<FactorySequence> readSequenceNotation(const juce::String& text) {
    std::vector<FactorySequence> sequences;
    std::optional<SequenceReader> reader;
    juce::String category;
    juce::StringArray names;
    const auto finishSequence = [&] {
        // Taking the reader out leaves `reader` empty, so a "category" line followed by a
        // "sequence" line adds the finished sequence only once.
        if (auto finished = std::exchange(reader, std::nullopt))
            sequences.push_back(finished->finish());
    };

    int lineNumber = 0;
    try {
        for (const juce::String& line : juce::StringArray::fromLines(text)) {
            // Blank lines and remarks count too, so that the number in a complaint matches the
            // text.
            ++lineNumber;
            // A keyword must start in the first column: an indented line gets an empty keyword,
            // which is refused further down.
            const auto keyword = line.upToFirstOccurrenceOf(" ", false, false);
            const auto rest = line.substring(keyword.length()).trim();
            if (line.trim().isEmpty() || line.startsWithChar('#'))
                continue;
            if (keyword == "category") {
                finishSequence();
                category = rest;
            } else if (keyword == "sequence") {
                finishSequence();
                // Names must differ across all categories, and by more than upper and lower case.
                require(names.addIfNotAlreadyThere(rest, true), "the name is taken");
                reader.emplace(category, rest);
            } else {
                require(reader.has_value(), "this line belongs to no sequence");
                reader->readLine(keyword, rest);
            }
        }
        // No further heading comes to finish the last sequence. What `finish` complains of is
        // reported at the line that ended the sequence, not at its own heading.
        finishSequence();
    } catch (const std::runtime_error& mistake) {
        throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + mistake.what());
    }
    return sequences;
}

} // namespace vispel::content
