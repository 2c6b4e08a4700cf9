#include "engine/sampler/InstrumentDescription.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vispel {

namespace {

// JUCE's parser recurses for each level, takes time by the square of the keys, and overflows on endless digits.
// No real description comes near these limits.
constexpr std::size_t mostBytes = 4 << 20, mostKeySets = 1 << 14;
constexpr int mostLevels = 32, mostKeys = 1 << 16, mostWholeDigits = 18, mostExponentDigits = 8;

/// An overlap, a time or an amount beyond this has no further effect, and its sums and products stay finite.
constexpr double largestNumber = 1e6;

using Text = juce::String::CharPointerType;

void skipQuoted(Text& text, juce::juce_wchar quote) {
    while (!text.isEmpty()) {
        const auto character = text.getAndAdvance();
        if (character == quote)
            return;
        if (character == '\\' && !text.isEmpty())
            ++text;
    }
}

int skipDigits(Text& text) {
    int count = 0;
    for (; text.isDigit(); ++text)
        ++count;
    return count;
}

bool isSafeToParse(const juce::String& json) {
    int levels = 0, keys = 0;
    for (Text text = json.getCharPointer(); !text.isEmpty();) {
        if (skipDigits(text) > mostWholeDigits)
            return false;
        if (text.isEmpty())
            break;

        const auto character = text.getAndAdvance();
        if (character == '"' || character == '\'') {
            skipQuoted(text, character);
        } else if (character == '-' && !text.findEndOfWhitespace().isDigit()) {
            return false; // The parser takes whatever follows for a digit, even the end of the text.
        } else if (character == '.') {
            skipDigits(text);
        } else if (character == 'e' || character == 'E') {
            if (*text == '+' || *text == '-')
                ++text;
            if (skipDigits(text) > mostExponentDigits)
                return false;
        }
        levels += (character == '{' || character == '[') - (character == '}' || character == ']');
        keys += character == ':';
        if (levels > mostLevels || keys > mostKeys)
            return false;
    }
    return true;
}

juce::var parseJson(Bytes json) {
    if (json.size() > mostBytes)
        return {};
    // JUCE reads UTF-16 by words, and looks at the byte after a byte-order mark even when the text ends there.
    juce::MemoryBlock copy(json.data(), json.size());
    copy.setSize(json.size() + 1, true);
    const auto text = juce::String::createStringFromData(copy.getData(), static_cast<int>(json.size()));
    return isSafeToParse(text) ? juce::JSON::parse(text) : juce::var();
}

double toDoubleWithin(const juce::var& value, double limit) {
    const double number = value.isString() && !isSafeToParse(value.toString()) ? 0.0 : static_cast<double>(value);
    return std::isnan(number) ? 0.0 : std::clamp(number, -limit, limit);
}

float toFloat(const juce::var& value) {
    return static_cast<float>(toDoubleWithin(value, largestNumber));
}

int toInt(const juce::var& value) {
    return static_cast<int>(toDoubleWithin(value, std::numeric_limits<int>::max()));
}

InstrumentDescription::KeySet readKeySet(const juce::var& json) {
    InstrumentDescription::KeySet keySet;
    keySet.descriptor = {.title = json["title"].toString(),
                         .path = json["path"].toString(),
                         .keySet = toInt(json["midi_key"]),
                         .overlap = toFloat(json["overlap"]),
                         .packed = json.getProperty("qspcm", true),
                         .group = toInt(json["group"])};
    keySet.playMode = json["playmode"].toString() == "roundrobin" ? PlayMode::roundRobin : PlayMode::random;

    if (const auto* const chokes = json["chokes"].getArray())
        for (const auto& choke : *chokes)
            keySet.chokes.push_back(
                {toInt(choke["group"]), toFloat(choke["time"]), toFloat(choke["amount"]), toFloat(choke["velocity"])});
    if (const auto* const names = json["samples"].getArray())
        keySet.sampleNames = juce::StringArray(*names);
    return keySet;
}

} // namespace

InstrumentDescription InstrumentDescription::parse(Bytes json) {
    const juce::var root = parseJson(json);
    InstrumentDescription description;
    if (root.hasProperty("rivlonloop"))
        description.loopName = root["rivlonloop"].toString();
    if (const auto* const keySets = root["keysets"].getArray())
        for (const auto& keySet : *keySets)
            if (keySet.getDynamicObject() != nullptr && description.keySets.size() < mostKeySets)
                description.keySets.push_back(readKeySet(keySet));
    return description;
}

} // namespace vispel
