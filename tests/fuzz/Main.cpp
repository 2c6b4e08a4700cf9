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
