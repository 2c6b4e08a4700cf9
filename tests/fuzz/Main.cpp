// usage: vispel-fuzz --kind=state|sequence|item|archive [--seed=FOLDER] [libFuzzer's options, folders and files]
//
// --seed writes the kind's seeds into a folder first. libFuzzer itself passes over options that have two dashes.

#include "content/packing/OutputFile.h"
#include "tests/fuzz/InputKinds.h"

namespace vispel::test {
namespace {

class Harness {
public:
    explicit Harness(const juce::ArgumentList& arguments) : kind(findKind(arguments.getValueForOption("--kind"))) {
        if (arguments.containsOption("--seed"))
            writeSeeds(arguments.getFileForOption("--seed"));
    }

    void run(Bytes input) {
        target.reset();
        kind.exercise(target, input);
    }

private:
    static const InputKind& findKind(const juce::String& name) {
        const auto found = std::ranges::find(inputKinds, name.toStdString(), &InputKind::name);
        require(found != inputKinds.end(), "--kind must be state, sequence, item or archive");
        return *found;
    }

    void writeSeeds(const juce::File& folder) {
        for (int number = 0; const auto& seed : kind.makeSeeds(target.rig))
            content::writeOutputFile(folder.getChildFile("seed-" + juce::String(++number)), seed);
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const InputKind& kind;
    FuzzedProcessor target;
};

std::optional<Harness> harness;

/// Most of what is stored is 32-bit words, and chance seldom puts a value that hurts exactly on one of them.
void plantAwkwardWords(std::span<std::uint8_t> bytes, juce::Random& random) {
    using Float = std::numeric_limits<float>;
    using Int = std::numeric_limits<std::int32_t>;
    constexpr std::array floats{Float::quiet_NaN(),
                                Float::infinity(),
                                -Float::infinity(),
                                Float::max(),
                                Float::lowest(),
                                Float::denorm_min(),
                                -0.0f,
                                -1.0f,
                                1e-9f,
                                0.99999994f,
                                1.0f,
                                15.999999f,
                                16.0f,
                                1000.0f};
    constexpr std::array integers{Int::min(), Int::max(), -1, 0, 1, 2, 3, 4, 12, 16, 17, 128};
    const auto pick = [&random](std::size_t count) {
        return static_cast<std::size_t>(random.nextInt(static_cast<int>(count)));
    };

    for (std::size_t left = 1 + pick(4); left > 0 && bytes.size() >= sizeof(float); --left) {
        auto* const word = &bytes[pick(bytes.size() / sizeof(float)) * sizeof(float)];
        if (random.nextBool())
            juce::writeUnaligned(word, floats[pick(floats.size())]);
        else
            juce::writeUnaligned(word, integers[pick(integers.size())]);
    }
}

} // namespace
} // namespace vispel::test

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vispel::test::harness.emplace(juce::ArgumentList(*argc, *argv));
    // libFuzzer ends with `exit`, and the processor has to go before the statics that JUCE has just made for it.
    std::atexit([] { vispel::test::harness.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vispel::test::harness->run({data, size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    juce::Random random(seed);
    if (random.nextBool())
        return LLVMFuzzerMutate(data, size, maxSize);
    vispel::test::plantAwkwardWords({data, size}, random);
    return size;
}
