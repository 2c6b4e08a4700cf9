/*
 * Writes a small made-up library into a temporary folder and compares the resulting files, or the
 * complaint, with what is expected. The fixture's preset is the input that tests change: write()
 * uses it as it stands at the moment of the call, together with a fixed text of three sequences in
 * two categories. files() then reads the folder back as relative paths.
 */
#include "content/factory/FactoryFolders.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace vispel::content {
namespace {

struct FactoryFolders : testing::Test {
    // "Swing" is defined by the text in write(), so the untouched preset is accepted and a spoiled
    // one fails for its spoiled field.
    FactoryFolders() { preset.slots.fill("Swing"); }

    void write() const {
        const auto sequences = readSequenceNotation("category Jazz\nsequence Swing\nspeed 5\nbrush 5\n"
                                                    "sequence Ballad\nspeed 5\nbrush 5\n"
                                                    "category Fills\nsequence Roll\nspeed 5\nbrush 5\n");
        const PresetCategory categories[]{{"General", {&preset, 1}}};
        writeFactoryFolders(product.get(), sequences, categories);
    }

    [[nodiscard]] std::vector<std::string> files() const {
        std::vector<std::string> paths;
        // The search goes into subfolders but returns files alone, so an empty folder left behind
        // would not show. Backslashes become slashes to let one list of expected paths serve
        // Windows too.
        for (const auto& file : product.get().findChildFiles(juce::File::findFiles, true))
            paths.push_back(file.getRelativePathFrom(product.get()).replaceCharacter('\\', '/').toStdString());
        return paths;
    }

    const test::TemporaryFolder product;
    FactoryPreset preset{.name = "Kit",
                         .instrument = Instrument::cajon,
                         .room = {Room::booth, 0.5f},
                         .reverb = {Reverb::woodCube, 0.1f, 1},
                         .slots = {}};
};

TEST_F(FactoryFolders, HoldTheItemsInTheirOrderAndNothingOfAnEarlierBuild) {
    // Two leftovers lie in the factory folders and one file is the user's. Writing has to remove
    // the first two and keep the third.
    for (const char* path : {"Factory Presets/01_General/01_Old.vispelpreset",
                             "Factory Sequences/09_Old/01_Old.vispelsequence", "User Presets/Mine.vispelpreset"})
        ASSERT_TRUE(product.get().getChildFile(path).create());

    write();

    // Numbering starts again in each category: Roll is the third sequence of the text but the
    // first of Fills, so it becomes 01_Roll. The order of the list does not matter, since a folder
    // search promises none.
    EXPECT_THAT(files(), testing::UnorderedElementsAre("Factory Presets/01_General/01_Kit.vispelpreset",
                                                       "Factory Sequences/01_Jazz/01_Swing.vispelsequence",
                                                       "Factory Sequences/01_Jazz/02_Ballad.vispelsequence",
                                                       "Factory Sequences/02_Fills/01_Roll.vispelsequence",
                                                       "User Presets/Mine.vispelpreset"));
}

TEST_F(FactoryFolders, RefuseAPresetThatThePluginCouldNotHold) {
    const struct {
        void (*spoil)(FactoryPreset&);
        const char* complaint;
    } cases[] = {
        {[](FactoryPreset& kit) { kit.slots[3] = "Swign"; }, "Kit: no sequence is called \"Swign\""},
        {[](FactoryPreset& kit) { kit.slots.back() = nullptr; }, "Kit: no sequence is called \"\""},
        {[](FactoryPreset& kit) { kit.mix.sweepDb = 3; }, "Kit: Brush Gain does not go that far"},
        {[](FactoryPreset& kit) { kit.name = "6/8 Kit"; }, "no file can have that name"},
    };
    const FactoryPreset sound = preset;
    for (const auto& row : cases) {
        // The assignment restores the good preset and yields the member itself, so the spoiling
        // reaches what write() reads and the changes of earlier rows do not pile up.
        row.spoil(preset = sound);
        EXPECT_THAT([this] { write(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(row.complaint)));
    }
}

} // namespace
} // namespace vispel::content
