// korvo-cli run as a program, on files only (the controller's side is in
// tests/device/CliLinkTest.cpp).

#include "RunProgram.h"
#include "TestFiles.h"

#include "korvo/Version.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <sys/stat.h>

namespace korvo {
namespace {

using test::ProgramResult;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Size of a whole scene file; the tests treat it as four equal scenes of 884 bytes each (KvoSize /
// 4), the stride WithValues also uses.
constexpr std::size_t KvoSize = 3536;

// A seeded mt19937 gives the same bytes on every run, so a failing case repeats; each char keeps
// only the low 8 bits of a draw.
std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

class CliProgram : public ::testing::Test {
protected:
    // args is taken by value so the program's path can be put in front; the temporary folder goes
    // along, and the tests' relative file names such as "a.kvo" rely on it being the working
    // folder.
    ProgramResult Cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), KORVO_CLI);
        return test::RunProgram(args, dir_.path());
    }
    // Only forms the path inside the temporary folder; nothing is created.
    std::string Path(const std::string& name) const { return dir_ / name; }
    // The shipped defaults as a scene file, made by the program from a JSON file
    // that names nothing.
    std::string DefaultsKvo()
    {
        // empty.json stays in the folder afterwards, and later steps reuse it as an input that
        // sets nothing (diff, convert --base, dump).
        WriteBytes(Path("empty.json"), R"({"formatVersion": 1})");
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failed convert still shows up when the caller reads the missing file.
        EXPECT_EQ(Cli({"convert", "empty.json", "defaults.kvo"}).status, 0);
        return Path("defaults.kvo");
    }

    TempDir dir_;
};

TEST_F(CliProgram, UsageErrorsExitWithStatus2)
{
    // Each case is a usage mistake, such as no command, an unknown command, a missing argument, a
    // scene outside 1..4, an unknown option, a wrong file kind or a device target for convert;
    // every one must exit 2 with a message on stderr.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"dump"},
        {"dump", "a.kvo", "--scene", "5"},
        {"dump", "a.kvo", "--scene", "0"},
        {"dump", "a.kvo", "--bogus"},
        {"dump", "a.txt"},
        {"convert", "a.kvo"},
        {"convert", "a.kvo", "device:"},
        {"read"},
        {"read", "out.txt"},
        {"check"},
        {"check", "a.kvo", "--scene", "5"},
        {"check", "a.txt"},
    };
    for (const auto& args : cases) {
        const auto r = Cli(args);
        // The case's arguments are printed with any failure so the offending case is named.
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_FALSE(r.err.empty()) << testing::PrintToString(args);
    }
}

TEST_F(CliProgram, HelpForTheProgramAndEverySubcommand)
{
    const auto help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each subcommand must appear in the top-level help and have its own --help whose text
    // contains "korvo-cli <command>".
    for (const char* command : {"ports", "find", "read", "send", "dump", "convert", "diff", "check"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
        const auto sub = Cli({command, "--help"});
        EXPECT_EQ(sub.status, 0) << command;
        EXPECT_NE(sub.out.find(std::string("korvo-cli ") + command), std::string::npos) << sub.out;
    }
    // Only subcommands that exist: "verify" is an option of send.
    EXPECT_FALSE(std::regex_search(help.out, std::regex("(^|[^-])verify"))) << help.out;
    // The version output must be exactly the name, KorvoVersion and a newline.
    const auto version = Cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("korvo-cli ") + KorvoVersion + "\n");
}

TEST_F(CliProgram, ConvertKvoToJsonAndBackGivesTheSameBytes)
{
    // Any 3536 bytes, not just ones the editor writes, must come back unchanged through JSON; seed
    // 11 fixes which bytes.
    WriteBytes(Path("a.kvo"), RandomBytes(KvoSize, 11));
    ASSERT_EQ(Cli({"convert", "a.kvo", "a.json"}).status, 0);
    const auto r = Cli({"convert", "a.json", "b.kvo"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(Path("b.kvo")), ReadBytes(Path("a.kvo")));
}

// The editor's Export Scene writes the form dump --json --scene prints: one scene,
// which --base takes for that scene alone.
TEST_F(CliProgram, AOneSceneFileIsABaseForItsSceneAlone)
{
    // The defaults are read first; DefaultsKvo also writes empty.json, which the convert below
    // uses as an input that sets nothing.
    const std::string defaults = ReadBytes(DefaultsKvo());
    const std::string bytes = RandomBytes(KvoSize, 12);
    WriteBytes(Path("a.kvo"), bytes);
    const auto dump = Cli({"dump", "a.kvo", "--json", "--scene", "3"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    WriteBytes(Path("one.json"), dump.out);
    const auto r = Cli({"convert", "empty.json", "b.kvo", "--base", "one.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string result = ReadBytes(Path("b.kvo"));
    // Scene 3 is the third 884-byte block, at offset 1768; the other three must stay the defaults,
    // showing that --base supplied scene 3 alone.
    constexpr std::size_t scene = KvoSize / 4;
    EXPECT_EQ(result.substr(2 * scene, scene), bytes.substr(2 * scene, scene));
    for (std::size_t s : {0u, 1u, 3u})
        EXPECT_EQ(result.substr(s * scene, scene), defaults.substr(s * scene, scene)) << "scene " << s + 1;
}

TEST_F(CliProgram, AnExistingOutputIsReplacedOnlyWithForceAndBackedUp)
{
    const std::string kvo = DefaultsKvo();
    WriteBytes(Path("out.json"), "first");

    // Without --force the existing output is refused with status 2, and the message points to
    // --force.
    auto r = Cli({"convert", kvo, "out.json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(Path("out.json")), "first");

    ASSERT_EQ(Cli({"convert", kvo, "out.json", "--force"}).status, 0);
    // The backup name replaces the extension: out.json is backed up as out.BAK.
    EXPECT_EQ(ReadBytes(Path("out.BAK")), "first");
    const std::string converted = ReadBytes(Path("out.json"));
    // rfind at position 0 checks that the output starts with the JSON header.
    EXPECT_EQ(converted.rfind("{\n  \"format\": \"Korvo scenes\"", 0), 0u);

    // An existing backup is kept; the output is still replaced whole.
    WriteBytes(Path("out.json"), "second");
    // -f is the short form of --force.
    ASSERT_EQ(Cli({"convert", kvo, "out.json", "-f"}).status, 0);
    EXPECT_EQ(ReadBytes(Path("out.BAK")), "first");
    EXPECT_EQ(ReadBytes(Path("out.json")), converted);

    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(CliProgram, AnOutputInAMissingFolderIsRefused)
{
    // The missing folder must be refused rather than created; the test then checks that it still
    // does not exist.
    const auto r = Cli({"convert", DefaultsKvo(), "missing/out.json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

TEST_F(CliProgram, BadInputFilesAreNamedInTheMessage)
{
    // Files one byte short of and one byte over 3536 are both refused, the first with its byte
    // count and the second with "more than".
    WriteBytes(Path("short.kvo"), RandomBytes(KvoSize - 1, 1));
    WriteBytes(Path("long.kvo"), RandomBytes(KvoSize + 1, 2));
    WriteBytes(Path("binary.json"), RandomBytes(5000, 3));
    // Valid JSON made over two million bytes long with spaces, so only its size can be at fault.
    WriteBytes(Path("huge.json"), "{\"formatVersion\": 1" + std::string(2'000'000, ' ') + "}");
    WriteBytes(Path("wrong.json"), "{\n  \"formatVersion\": 1,\n  \"scenes\": [{\"knobs\": [{\"ccNumber\": true}]}]\n}");
    WriteBytes(Path("dup.json"), "{\"formatVersion\": 1,\n\"scenes\": [],\n\"scenes\": []}");
    // A folder with a scene file's name must be refused as not a regular file.
    std::filesystem::create_directory(Path("folder.kvo"));
    const struct {
        const char* file;
        const char* message; // a part of it
    } cases[] = {
        {"missing.kvo", "missing.kvo: no such file"},
        {"short.kvo", "short.kvo: it holds 3535 bytes"},
        {"long.kvo", "long.kvo: it holds more than 3536 bytes"},
        {"folder.kvo", "folder.kvo: not a regular file"},
        {"binary.json", "binary.json:1: malformed JSON"},
        {"huge.json", "huge.json: larger than"},
        {"wrong.json", "wrong.json:3: .scenes[0].knobs[0].ccNumber: expected a whole number, found true or false"},
        {"dup.json", "dup.json:3: .scenes: the key \"scenes\" appears twice"},
    };
    for (const auto& c : cases) {
        const auto r = Cli({"dump", c.file});
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Nothing may reach stdout when the input is refused.
        EXPECT_TRUE(r.out.empty()) << c.file;
    }
}

TEST_F(CliProgram, AnUnreadableFileIsNamedInTheMessage)
{
    WriteBytes(Path("locked.kvo"), RandomBytes(KvoSize, 4));
    // Mode 0 removes every permission, but root ignores permissions, hence the run through
    // RunUnprivileged.
    chmod(Path("locked.kvo").c_str(), 0);
    // As a user without root's rights, for whom the permissions count.
    const std::string result = test::RunUnprivileged([&] {
        // Status and stderr are packed into one string, which is what the unprivileged run hands
        // back for comparison.
        const auto r = test::RunProgram({KORVO_CLI, "dump", "locked.kvo"}, dir_.path());
        return std::to_string(r.status) + " " + r.err;
    });
    // The message ends with the system's error text after the file name.
    EXPECT_EQ(result, "2 korvo-cli: cannot read locked.kvo: Permission denied\n");
}

TEST_F(CliProgram, DumpPrintsTheSceneAskedAsTextOrJson)
{
    const std::string kvo = DefaultsKvo();
    const auto text = Cli({"dump", kvo, "--scene", "2"});
    ASSERT_EQ(text.status, 0);
    // The text dump starts with the scene heading and the Common row, where scene 2's default name
    // is SCENE2; asking for scene 2 leaves scene 1 out.
    EXPECT_EQ(text.out.rfind("Scene 2\n  Common          Scene Name: \"SCENE2\", ", 0), 0u) << text.out;
    EXPECT_EQ(text.out.find("Scene 1"), std::string::npos);

    // Without --scene the JSON covers all scenes, and converting it back must give the file byte
    // for byte.
    const auto json = Cli({"dump", kvo, "--json"});
    ASSERT_EQ(json.status, 0);
    WriteBytes(Path("dumped.json"), json.out);
    ASSERT_EQ(Cli({"convert", "dumped.json", "again.kvo"}).status, 0);
    EXPECT_EQ(ReadBytes(Path("again.kvo")), ReadBytes(kvo));
}

TEST_F(CliProgram, DiffExitsWith0ForTheSameScenesAnd1ForDifferences)
{
    const std::string kvo = DefaultsKvo();
    // Only scene 3's Slider-2 CC Number is set, so diff has exactly one line to report.
    WriteBytes(Path("changed.json"),
               R"({"formatVersion": 1, "scenes": [{"scene": 3, "sliders": [{"slider": 2, "ccNumber": 12}]}]})");
    const auto same = Cli({"diff", kvo, "empty.json"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    const auto differ = Cli({"diff", kvo, "changed.json"});
    EXPECT_EQ(differ.status, 1);
    // The line names the scene, the control, the field and old -> new value.
    EXPECT_EQ(differ.out, "scene 3, Slider-2, CC Number: 11 -> 12\n");
}

// A copy of a scene file with 32-bit values put at record offsets of one scene.
std::string WithValues(std::string kvo, int scene, const std::vector<std::pair<std::size_t, std::int32_t>>& values)
{
    // Values are written little-endian, byte b taking bits 8b..8b+7; e.g. 200 gives C8 00 00 00.
    // Scenes are 884 bytes apart, so scene 3 starts at 1768.
    for (const auto& [offset, value] : values)
        for (std::size_t b = 0; b < 4; ++b)
            kvo[static_cast<std::size_t>(scene - 1) * 884 + offset + b] = static_cast<char>(value >> (8 * b));
    return kvo;
}

// Knob CC numbers are 4 bytes each from record offset 80, so knob 3 is at 88.
constexpr std::size_t KnobCCNumber3 = 80 + 2 * 4;
// Key ON values start at record offset 392; key k+1 is at 392 + 4k.
constexpr std::size_t KeyONValue1 = 392;

TEST_F(CliProgram, CheckPrintsTheFindingsAndExitsWith1WhenThereAreAny)
{
    const std::string kvo = DefaultsKvo();
    auto r = Cli({"check", kvo});
    EXPECT_EQ(r.status, 1);
    // The shipped defaults alone give eight findings, one per output line, so check exits 1 on
    // them.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 8) << r.out;

    r = Cli({"check", kvo, "--scene", "2"});
    EXPECT_EQ(r.status, 1);
    // In the defaults, scene 2 has Knob and Key controls sending the same CC on the same channel.
    EXPECT_EQ(r.out, "scene 2, Knob-2 and Key-24: both send Control Change 71 on channel 1, so the receiving program "
                     "cannot tell them apart.\n"
                     "scene 2, Knob-4 and Key-25: both send Control Change 72 on channel 1, so the receiving program "
                     "cannot tell them apart.\n");

    // 200 lies beyond 0..127, so check reports it as a value the editor does not offer.
    WriteBytes(Path("wild.kvo"), WithValues(ReadBytes(kvo), 3, {{KnobCCNumber3, 200}}));
    r = Cli({"check", "wild.kvo", "--scene", "3"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("scene 3, Knob-3: CC Number 200 is not among the values the editor offers (0 to 127); it "
                         "would be sent as it stands.\n"),
              std::string::npos)
        << r.out;

    // Moving keys 24 and 25 to CC 100 and 101 clears scene 1's clashes, so check exits 0 and its
    // note goes to stderr; -q silences that note.
    WriteBytes(Path("parted.json"), R"({"formatVersion": 1, "scenes": [{"scene": 1, "keys": [
        {"key": 24, "ccNumber": 100}, {"key": 25, "ccNumber": 101}]}]})");
    r = Cli({"check", "parted.json", "--scene", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No problems found.\n");
    EXPECT_EQ(Cli({"check", "parted.json", "--scene", "1", "-q"}).err, "");

    // A missing file is a usage error, status 2, not a finding.
    r = Cli({"check", "missing.kvo"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing.kvo: no such file"), std::string::npos) << r.err;
}

// The refusal comes before the search for the controller, so no MIDI is needed.
TEST_F(CliProgram, SendRefusesValuesOutsideTheOfferWithoutForce)
{
    // Twelve out-of-range ON values in scene 4 plus one CC number in scene 2 make thirteen; the
    // message lists ten and sums up the rest as "and 3 more".
    std::vector<std::pair<std::size_t, std::int32_t>> values;
    for (std::int32_t k = 0; k < 12; ++k)
        values.push_back({KeyONValue1 + 4 * static_cast<std::size_t>(k), 128 + k});
    const std::string kvo = WithValues(ReadBytes(DefaultsKvo()), 2, {{KnobCCNumber3, 200}});
    WriteBytes(Path("wild.kvo"), WithValues(kvo, 4, values));

    // The refusal happens even with --verify, with status 2 and nothing on stdout.
    const auto r = Cli({"send", "wild.kvo", "--verify"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "korvo-cli: wild.kvo holds values outside what the editor offers, which would be sent as they "
                     "stand:\n"
                     "  scene 2, Knob-3, CC Number: 200 (0 to 127)\n"
                     "  scene 4, Key-1, ON Value: 128 (0 to 127)\n"
                     "  scene 4, Key-2, ON Value: 129 (0 to 127)\n"
                     "  scene 4, Key-3, ON Value: 130 (0 to 127)\n"
                     "  scene 4, Key-4, ON Value: 131 (0 to 127)\n"
                     "  scene 4, Key-5, ON Value: 132 (0 to 127)\n"
                     "  scene 4, Key-6, ON Value: 133 (0 to 127)\n"
                     "  scene 4, Key-7, ON Value: 134 (0 to 127)\n"
                     "  scene 4, Key-8, ON Value: 135 (0 to 127)\n"
                     "  scene 4, Key-9, ON Value: 136 (0 to 127)\n"
                     "  and 3 more\n"
                     "Nothing was sent; --force sends them anyway.\n");
}

TEST_F(CliProgram, NamesCountAsTheEditorShowsThem)
{
    // Scene 1's name "SCENE1" with a length byte of 12 and zeros after it, and
    // other padding: the same scenes as the editor shows them.
    std::string bytes = ReadBytes(DefaultsKvo());
    // Byte 0 is scene 1's name length; setting it to 12 and zeroing bytes 7..12 only touches bytes
    // after the shown "SCENE1", so diff finds nothing.
    bytes[0] = 12;
    for (int i = 7; i <= 12; ++i)
        bytes[static_cast<std::size_t>(i)] = '\0';
    // Byte 13 is changed too, another byte the editor does not show.
    bytes[13] = 7;
    WriteBytes(Path("zeros.kvo"), bytes);
    const auto same = Cli({"diff", "defaults.kvo", "zeros.kvo"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
    // diff still notes the unshown difference on stderr, and -q drops that note.
    EXPECT_NE(same.err.find("differ only in bytes the editor never shows"), std::string::npos) << same.err;
    EXPECT_EQ(Cli({"diff", "defaults.kvo", "zeros.kvo", "-q"}).err, "");

    const auto dumped = Cli({"dump", "zeros.kvo", "--scene", "1"});
    EXPECT_NE(dumped.out.find("Scene Name: \"SCENE1\","), std::string::npos) << dumped.out;

    // A zero in the middle ends the name shown: "SCE" differs from "SCENE1".
    bytes[4] = '\0';
    // With byte 4 now zero, the shown name stops after "SCE".
    WriteBytes(Path("short.kvo"), bytes);
    const auto differ = Cli({"diff", "defaults.kvo", "short.kvo"});
    EXPECT_EQ(differ.status, 1);
    EXPECT_EQ(differ.out, "scene 1, Common, Scene Name: \"SCENE1\" -> \"SCE\"\n");
    // The JSON form keeps every byte.
    ASSERT_EQ(Cli({"convert", "short.kvo", "short.json"}).status, 0);
    ASSERT_EQ(Cli({"convert", "short.json", "again.kvo"}).status, 0);
    // The JSON round trip keeps the zero and every padding byte exactly.
    EXPECT_EQ(ReadBytes(Path("again.kvo")), bytes);
}

TEST_F(CliProgram, StartupFilesComeFromTheOptionTheWorkingFolderOrTheProgram)
{
    // Do4 is a note name only in notes.ini, so the pad note converts only when --notes points to
    // that file.
    WriteBytes(Path("hand.json"), R"({"formatVersion": 1, "scenes": [{"pads": [{"note": "Do4"}]}]})");
    WriteBytes(Path("notes.ini"), "Do4\n");
    auto r = Cli({"convert", "hand.json", "a.kvo"});
    EXPECT_EQ(r.status, 2) << "the shipped note names have no Do4";
    r = Cli({"convert", "hand.json", "b.kvo", "--notes", "notes.ini"});
    EXPECT_EQ(r.status, 0) << r.err;

    // DefPara.ini in the working folder gives HERE, --defaults mine.ini gives MINE instead, and
    // with neither the program's own defaults name scene 1 SCENE1.
    WriteBytes(Path("mine.ini"), "SceneName1=MINE\n");
    WriteBytes(Path("DefPara.ini"), "SceneName1=HERE\n");
    const struct {
        std::vector<std::string> options;
        const char* name;
    } cases[] = {{{}, "\"HERE\""}, {{"--defaults", "mine.ini"}, "\"MINE\""}};
    for (const auto& c : cases) {
        std::vector<std::string> args = {"dump", "empty.json", "--scene", "1"};
        // This test never calls DefaultsKvo, so empty.json is written here.
        WriteBytes(Path("empty.json"), R"({"formatVersion": 1})");
        args.insert(args.end(), c.options.begin(), c.options.end());
        r = Cli(args);
        EXPECT_NE(r.out.find(std::string("Scene Name: ") + c.name), std::string::npos) << r.out;
    }
    std::filesystem::remove(Path("DefPara.ini"));
    r = Cli({"dump", "empty.json", "--scene", "1"});
    EXPECT_NE(r.out.find("Scene Name: \"SCENE1\""), std::string::npos) << r.out;
    // A named defaults file that is missing is an error naming it, with status 2, rather than a
    // fallback.
    r = Cli({"dump", "empty.json", "--defaults", "nothere.ini"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("nothere.ini"), std::string::npos) << r.err;
}

} // namespace
} // namespace korvo
