/*
 * Tests the scene-level edits and imports: swapping two scenes, resetting chosen controls or the
 * whole current scene to defaults, reading one scene from JSON text, and reading the scenes a file
 * holds. Most tests build a bank from PatternBank's arbitrary bytes, keep a copy as "before", run
 * one operation and compare the result byte by byte, either with that copy or with defaults from
 * the shipped DefPara.ini. Refusal cases require a SceneSourceError whose message contains an
 * expected fragment, so wording around that fragment may change freely.
 */
#include "editor/SceneOperations.h"

#include "editor/ControlIndex.h"
#include "scene/SceneFields.h"
#include "scene/TextLines.h"
#include "scenetext/SceneJson.h"
#include "TestBanks.h"
#include "TestFiles.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace korvo {
namespace {

using test::PatternBank;
using test::ShippedNoteNames;

const DefaultParams& Params()
{
    // A function-local static, so the file is read on the first call and every later test reuses
    // the same parameters.
    static const DefaultParams params = LoadTextLines(KORVO_DATA_DIR "/DefPara.ini");
    return params;
}

bool SameBytes(const TSceneRecord& a, const TSceneRecord& b)
{
    // Compares the whole record, padding and bytes after the name included, so any stray byte
    // change fails.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Bytes(const SceneBank& bank)
{
    // The whole Scenes array as one string, so a single EXPECT_EQ compares all records and prints
    // where they differ.
    return std::string(reinterpret_cast<const char*>(bank.Scenes.data()), sizeof bank.Scenes);
}

TEST(SceneOperations, SwapsTwoScenesOrNothing)
{
    struct Case {
        int a, b;
        bool swaps;
    };
    // Valid pairs swap in either order; the same scene twice, 0, and 5 must return false and leave
    // the bank unchanged.
    for (const Case c : {Case{1, 3, true}, Case{4, 2, true}, Case{2, 2, false}, Case{0, 1, false}, Case{1, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
        const SceneBank before = PatternBank(7);
        SceneBank bank = before;
        EXPECT_EQ(SwapScenes(bank, c.a, c.b), c.swaps);
        if (!c.swaps) {
            EXPECT_EQ(Bytes(bank), Bytes(before));
            continue;
        }
        for (int s = 1; s <= SceneCount; ++s) {
            // Maps scene s to the scene its bytes should come from: for a=1 and b=3, scene 1 holds
            // the old scene 3, scene 3 holds the old scene 1, and scenes 2 and 4 hold their own.
            const int from = s == c.a ? c.b : s == c.b ? c.a : s;
            EXPECT_TRUE(SameBytes(bank.Scenes[s - 1], before.Scenes[from - 1])) << "scene " << s;
        }
        // Swapping the same pair again must restore the bank exactly.
        SwapScenes(bank, c.a, c.b);
        EXPECT_EQ(Bytes(bank), Bytes(before));
    }
}

TEST(SceneOperations, ResetControlsSetsOnlyTheListedControlsOfTheCurrentScene)
{
    struct Case {
        const char* what;
        std::vector<int> indexes;
    };
    // Entry 0 is Common, entry 1 a group and entry 20 the last pad. -1 and ControlEntryCount lie
    // outside the list and must change nothing.
    const Case cases[] = {
        {"Common", {0}},
        {"one knob", {FirstEntryOf(ControlKind::Knob) + 1}},
        {"three keys", {21, 33, 45}},
        {"a group and the last pad", {1, 20}},
        {"outside the list", {-1, ControlEntryCount}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneBank bank = PatternBank(3);
        bank.CurrentScene = 2;
        const SceneBank before = bank;
        // Scene 2's defaults are taken from the untouched copy, so the expectation does not depend
        // on ResetControls itself.
        const TSceneRecord defaults = DefaultScenes(before, Params()).Scenes[1];
        ResetControls(bank, Params(), c.indexes);

        // Builds the set of (kind, element) pairs the reset should reach. Common always counts as
        // element 0, and out-of-range indexes are skipped, which mirrors the rule that they are
        // ignored.
        std::set<std::pair<ControlKind, int>> reset;
        for (int i : c.indexes)
            if (i >= 0 && i < ControlEntryCount)
                reset.insert({ControlAt(i).kind, i == 0 ? 0 : ControlAt(i).element});
        for (const SceneField& f : SceneFields)
            for (int e = 0; e < f.count; ++e) {
                // A field element must equal the default only when its control and element are in
                // the set; every other element keeps its old value.
                const bool isReset = reset.count({f.control, e}) > 0;
                EXPECT_EQ(FieldValue(bank.Scenes[1], f, e), FieldValue(isReset ? defaults : before.Scenes[1], f, e))
                    << f.recordName << "[" << e << "]";
            }
        // Even when Common is reset, the first 16 bytes of the record keep their old content.
        EXPECT_EQ(std::memcmp(&bank.Scenes[1], &before.Scenes[1], 16), 0) << "the name block";
        // Only the current scene (index 1) may change.
        for (int s : {0, 2, 3})
            EXPECT_TRUE(SameBytes(bank.Scenes[s], before.Scenes[s])) << "scene " << s + 1;
    }
}

TEST(SceneOperations, ResetSceneGivesTheCurrentSceneAsNewDoesNameIncluded)
{
    SceneBank bank = PatternBank(5);
    bank.CurrentScene = 3;
    const SceneBank before = bank;
    // Unlike ResetControls, this also gives the scene its default name.
    ResetScene(bank, Params());

    // The expected record comes from loading all defaults into a copy and taking scene 3 (index
    // 2).
    SceneBank afterNew = before;
    LoadDefaults(afterNew, Params());
    EXPECT_TRUE(SameBytes(bank.Scenes[2], afterNew.Scenes[2]));
    EXPECT_EQ(SceneNameAsShown(bank.Scenes[2]), "SCENE3");
    for (int s : {0, 1, 3})
        EXPECT_TRUE(SameBytes(bank.Scenes[s], before.Scenes[s])) << "scene " << s + 1;
}

TEST(SceneOperations, OneSceneTextGivesBackItsRecordByteForByte)
{
    // Two different banks, every scene written as one-scene text and read back, must return
    // identical bytes, so whatever the record holds survives the round trip.
    for (unsigned seed : {1u, 2u}) {
        const SceneBank bank = PatternBank(seed);
        for (int scene = 1; scene <= SceneCount; ++scene) {
            const std::string text = OneSceneJson(bank, ShippedNoteNames(), scene);
            EXPECT_TRUE(SameBytes(ReadOneSceneJson(text, ShippedNoteNames(), Params()), bank.Scenes[scene - 1]))
                << "seed " << seed << " scene " << scene;
        }
    }
}

TEST(SceneOperations, OneSceneTextThatLeavesFieldsOutTakesTheDefaultsOfItsScene)
{
    // Only scene 2, its name and knob 1's CC number are given; everything else must come from
    // scene 2's defaults.
    const TSceneRecord r = ReadOneSceneJson(
        R"({"formatVersion": 1, "scenes": [{"scene": 2, "name": "LEAD", "knobs": [{"knob": 1, "ccNumber": 20}]}]})",
        ShippedNoteNames(), Params());
    // Scene 2's defaults, taken from an empty bank.
    TSceneRecord expected = DefaultScenes(SceneBank{}, Params()).Scenes[1];
    StoreSceneName(expected, "LEAD");
    // The name characters after "LEAD" must read back as zeros, so no leftover characters of the
    // default name remain.
    std::memset(expected.SceneNameChars + 4, 0, SceneNameMax - 4);
    // Knob 1 in the text is index 0 in the record.
    expected.KonbCCNumber[0] = 20;
    EXPECT_TRUE(SameBytes(r, expected));
}

TEST(SceneOperations, TextThatIsNotOneSceneIsRefusedSayingWhy)
{
    const SceneBank bank = PatternBank(1);
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"", "line 1: "},
        {"Knob-1: CC 74", "line 1: "},
        {"{\"formatVersion\": 1,\n \"scenes\": [{\"scene\": 9}]}", "line 2: .scenes[0].scene: 9 is not a scene number"},
        {R"({"tool": "another program"})", "line 1: the field \"formatVersion\" is missing"},
        {R"({"formatVersion": 1})", "it holds 0 scenes, not one"},
        {R"({"formatVersion": 1, "scenes": []})", "it holds 0 scenes, not one"},
        {WriteSceneJson(bank, ShippedNoteNames()), "it holds 4 scenes, not one"},
        {std::string(SceneJsonMaxBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            ReadOneSceneJson(c.text, ShippedNoteNames(), Params());
            // Reached only when the read did not throw.
            ADD_FAILURE() << "read as a scene";
        } catch (const SceneSourceError& e) {
            // Only the fragment must appear, so the full message may add context.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SceneOperations, ImportReadsTheScenesAFileHolds)
{
    test::TempDir dir;
    const SceneBank bank = PatternBank(9);
    // Raw bank bytes under .kvo, a two-scene JSON file with an upper-case extension that must
    // still be read as JSON, and a one-scene text.
    test::WriteBytes(dir / "set.kvo", Bytes(bank));
    test::WriteBytes(dir / "two.JSON", R"({"formatVersion": 1, "scenes": [{"scene": 4, "name": "ENCORE"}, {"scene": 2}]})");
    test::WriteBytes(dir / "one.json", OneSceneJson(bank, ShippedNoteNames(), 3));

    const ImportableScenes kvo = ReadImportableScenes(dir / "set.kvo", ShippedNoteNames(), Params());
    // A .kvo file holds every scene, listed in order.
    EXPECT_EQ(kvo.held, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Bytes(kvo.bank), Bytes(bank));

    const ImportableScenes two = ReadImportableScenes(dir / "two.JSON", ShippedNoteNames(), Params());
    // held keeps the order the file gives, not a sorted one.
    EXPECT_EQ(two.held, (std::vector<int>{4, 2}));
    EXPECT_EQ(SceneChoiceText(two.bank, 4), "Scene 4: ENCORE");
    // Scene 2 has no name in the file, so it shows the default name.
    EXPECT_EQ(SceneChoiceText(two.bank, 2), "Scene 2: SCENE2");

    const ImportableScenes one = ReadImportableScenes(dir / "one.json", ShippedNoteNames(), Params());
    EXPECT_EQ(one.held, (std::vector<int>{3}));
    // A one-scene text lands in its own scene's slot, here index 2.
    EXPECT_TRUE(SameBytes(one.bank.Scenes[2], bank.Scenes[2]));
}

TEST(SceneOperations, ImportRefusesFilesThatGiveNoSceneSayingWhy)
{
    test::TempDir dir;
    const std::string whole = Bytes(PatternBank(2));
    struct Case {
        const char* name;
        std::string bytes; // nothing written when empty
        const char* message;
    };
    // short.kvo holds 884 bytes, a quarter of the 3536 the message names; long.kvo holds one byte
    // too many. missing.kvo is never written, bad.json breaks off on its second line, other.json
    // is unrelated JSON, and huge.json is one byte over the size limit.
    const Case cases[] = {
        {"short.kvo", whole.substr(0, 884), "it holds 884 bytes; a scene file holds exactly 3536"},
        {"long.kvo", whole + "x", "it holds more than 3536 bytes"},
        {"missing.kvo", "", "no such file"},
        {"bad.json", "{\"formatVersion\": 1,\n \"scenes\": [", "line 2: "},
        {"other.json", R"({"name": "a package", "version": "1.0"})", "the field \"formatVersion\" is missing"},
        {"empty.json", R"({"formatVersion": 1, "scenes": []})", "it holds no scene"},
        {"huge.json", std::string(SceneJsonMaxBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty byte string means the file is never created, which is how missing.kvo gets its
        // error.
        if (!c.bytes.empty())
            test::WriteBytes(dir / c.name, c.bytes);
        try {
            ReadImportableScenes(dir / c.name, ShippedNoteNames(), Params());
            ADD_FAILURE() << "imported";
        } catch (const SceneSourceError& e) {
            const std::string message = e.what();
            // rfind with position 0 tests a prefix: every message must start with the file's path.
            EXPECT_EQ(message.rfind("Cannot import a scene from " + dir / c.name + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
    // A directory named like a scene file must also be refused with SceneSourceError.
    std::filesystem::create_directory(dir.path() / "folder.kvo");
    EXPECT_THROW(ReadImportableScenes(dir / "folder.kvo", ShippedNoteNames(), Params()), SceneSourceError);
}

} // namespace
} // namespace korvo
