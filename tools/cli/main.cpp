// korvo-cli: the controller and the scene files from the shell. Finds the
// controller, reads and sends (and checks a send of) the four scenes, shows what
// it sends while it is played, and dumps,
// converts, compares and checks scene files, without the window.

#include "korvo/Version.h"
#include "tools/cli/CheckCommands.h"
#include "tools/cli/CliError.h"
#include "tools/cli/DeviceCommands.h"
#include "tools/cli/FileCommands.h"
#include "tools/cli/StartupFiles.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>

namespace korvo::cli {

namespace {

// Holds the options every scene subcommand shares; one instance serves all of them, since exactly
// one subcommand runs per call.
struct SceneOptions {
    std::string defaults;
    std::string notes;
    std::string base;
    bool quiet = false;

    // Called only inside the chosen subcommand's run, so the .ini files are loaded after parsing,
    // and never for ports or find.
    SceneContext Context() const
    {
        SceneContext context;
        context.params = LoadDefaultParams(defaults);
        context.notes = LoadNoteNames(notes);
        context.baseFile = base;
        context.quiet = quiet;
        return context;
    }
};

// The options every subcommand on scenes takes.
void AddSceneOptions(CLI::App& command, SceneOptions& o)
{
    // These options are added to each subcommand, so on the command line they come after the
    // subcommand's name.
    command.add_option("--defaults", o.defaults,
                       "DefPara.ini to use (default: ./DefPara.ini, else the shipped one): the default scenes and "
                       "SceneDataLen and BlockAddOne for transfers")
        ->type_name("FILE");
    command.add_option("--notes", o.notes, "NotePara.ini to use (default: ./NotePara.ini, else the shipped one)")
        ->type_name("FILE");
    command.add_option("--base", o.base,
                       "a .kvo or .json file whose scenes give every field a JSON file leaves out and that the "
                       "controller does not hold (default: the defaults)")
        ->type_name("FILE");
    command.add_flag("-q,--quiet", o.quiet, "no progress and no success message on standard error");
}

// Parses the command line, then runs what the chosen subcommand's callback left in run. The
// callbacks only choose the work; it runs after parse returns, once every option and positional
// has its value.
int Run(int argc, char** argv)
{
    CLI::App app{"korvo-cli: find the Korvo controller, read and send its scenes, and dump, convert, compare "
                 "and check scene files."};
    app.name("korvo-cli");
    app.set_version_flag("--version", std::string("korvo-cli ") + KorvoVersion);
    // Parsing fails without exactly one subcommand, so run is set whenever it is called.
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 differences (diff), problems found (check) or a failed transfer,\n"
               "2 usage, an unusable file, or send of values outside what the editor offers,\n"
               "3 controller or MIDI service not found, 4 send --verify found a difference.\n"
               "See korvo-cli(1) and docs/scene-json.md for the JSON form.");

    // Empty until a subcommand's callback assigns it during parse.
    std::function<int()> run;
    SceneOptions o;
    // One set of variables serves every subcommand: in is the input of send, dump and check, and
    // also convert's source; out is the output of read and convert.
    std::string in, out, a, b;
    bool force = false, verify = false, json = false;
    // Stays 0 unless --scene is given; dump, check and monitor share it.
    int scene = 0;

    auto* ports = app.add_subcommand("ports", "List the MIDI service and its outputs and inputs, numbered as the "
                                              "search for the controller tries them");
    // ports and find take no options, so their work captures nothing.
    ports->callback([&] { run = [] { return RunPorts(); }; });

    auto* find = app.add_subcommand("find", "Search for the controller; print the output and input that answer");
    find->callback([&] { run = [] { return RunFind(); }; });

    auto* read = app.add_subcommand("read", "Read the controller's scenes into OUT (.kvo or .json)");
    // An empty type name keeps help from printing a type after the positional.
    read->add_option("OUT", out, "the file to write; its extension chooses the form")->type_name("")->required();
    read->add_flag("-f,--force", force, "replace OUT if it exists (the old file becomes the backup NAME.BAK)");
    AddSceneOptions(*read, o);
    // The inner lambda captures by reference because it runs after parse has filled o, out and
    // force; the values are read then, not when the callback is registered.
    read->callback([&] { run = [&] { return RunRead(o.Context(), out, force); }; });

    auto* send = app.add_subcommand("send", "Send the scenes of IN (.kvo or .json) to the controller");
    send->add_option("IN", in, "the scenes to send")->type_name("")->required();
    send->add_flag("--verify", verify, "read the scenes back and compare; a difference exits with status 4");
    send->add_flag("-f,--force", force,
                   "send values outside what the editor offers as they stand (without it they are listed and "
                   "nothing is sent, exit status 2)");
    AddSceneOptions(*send, o);
    send->callback([&] { run = [&] { return RunSend(o.Context(), in, verify, force); }; });

    auto* dump = app.add_subcommand("dump", "Print the scenes as text, one line per control");
    dump->add_option("FILE", in, "a .kvo or .json file, or device: for the controller")->type_name("")->required();
    // The parser itself refuses values outside 1 to 4.
    dump->add_option("--scene", scene, "only this scene")->type_name("N")->check(CLI::Range(1, 4));
    dump->add_flag("--json", json, "print the JSON form instead");
    AddSceneOptions(*dump, o);
    dump->callback([&] { run = [&] { return RunDump(o.Context(), in, scene, json); }; });

    auto* convert = app.add_subcommand("convert", "Convert between .kvo and .json, by the extensions");
    convert->add_option("IN", in, "the file to read")->type_name("")->required();
    convert->add_option("OUT", out, "the file to write")->type_name("")->required();
    convert->add_flag("-f,--force", force, "replace OUT if it exists (the old file becomes the backup NAME.BAK)");
    AddSceneOptions(*convert, o);
    convert->callback([&] { run = [&] { return RunConvert(o.Context(), in, out, force); }; });

    auto* diff = app.add_subcommand("diff", "Print the differences between two sets of scenes, control by control; "
                                            "exit status 0 when they are the same, 1 when they differ");
    diff->add_option("A", a, "a .kvo or .json file, or device: for the controller")->type_name("")->required();
    diff->add_option("B", b, "the same")->type_name("")->required();
    AddSceneOptions(*diff, o);
    diff->callback([&] { run = [&] { return RunDiff(o.Context(), a, b); }; });

    auto* check = app.add_subcommand("check", "Check the scenes for mistakes in the mapping and print each problem "
                                              "found on a line; exit status 0 when there is none, 1 when there are");
    check->add_option("FILE", in, "a .kvo or .json file, or device: for the controller")->type_name("")->required();
    check->add_option("--scene", scene, "only this scene")->type_name("N")->check(CLI::Range(1, 4));
    AddSceneOptions(*check, o);
    // check reads in and scene like dump; the file may also be device:.
    check->callback([&] { run = [&] { return RunCheck(o.Context(), in, scene); }; });

    // Only monitor uses these two.
    std::string scenes;
    bool showClock = false;
    auto* monitor = app.add_subcommand("monitor", "Print every message from the controller's input, one line each "
                                                  "(time, message, the controls it belongs to), until Ctrl+C");
    monitor->add_option("--scenes", scenes,
                        "a .kvo or .json file whose scenes tell which control sent a message (default: the scenes "
                        "read from the controller first)")
        ->type_name("FILE");
    monitor->add_option("--scene", scene, "the scene matched first (default: the current one)")
        ->type_name("N")
        ->check(CLI::Range(1, 4));
    monitor->add_flag("--show-clock", showClock, "print clock and active sensing too");
    AddSceneOptions(*monitor, o);
    // scene left at 0 means the bank's current scene, as RunMonitor takes it.
    monitor->callback([&] { run = [&] { return RunMonitor(o.Context(), scenes, scene, showClock); }; });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, version or error and returns its code; 0, as for --help or
        // --version, becomes ExitDone, anything else ExitUsage.
        return app.exit(e) == 0 ? ExitDone : ExitUsage;
    }
    return run();
}

} // namespace

} // namespace korvo::cli

// A CliError carries its own exit status; any other standard exception is reported the same way
// with ExitFailed.
int main(int argc, char** argv)
{
    try {
        return korvo::cli::Run(argc, argv);
    } catch (const korvo::cli::CliError& e) {
        std::cerr << "korvo-cli: " << e.what() << "\n";
        return e.Status();
    } catch (const std::exception& e) {
        std::cerr << "korvo-cli: " << e.what() << "\n";
        return korvo::cli::ExitFailed;
    }
}
