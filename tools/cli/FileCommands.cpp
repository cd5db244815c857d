/*
 * Carries out the subcommands that treat scenes as data. dump prints a bank loaded from a file or
 * the controller, as text or as JSON. convert loads one file and saves it in the form its output's
 * extension names. diff loads two sources and prints their differences control by control.
 * Loading, path checks and saving all go through SceneSources; each function returns an exit
 * status, and failures travel as CliError.
 */
#include "tools/cli/FileCommands.h"

#include "scenetext/SceneDiff.h"
#include "scenetext/SceneDump.h"
#include "scenetext/SceneJson.h"
#include "tools/cli/CliError.h"

#include <iostream>

namespace korvo::cli {

// onlyScene comes from --scene (1 to 4), or is 0 when that option is absent, and is handed
// unchanged to whichever writer runs.
int RunDump(const SceneContext& context, const std::string& source, int onlyScene, bool json)
{
    const SceneBank bank = LoadSource(source, context);
    std::cout << (json ? WriteSceneJson(bank, context.notes, onlyScene) : DumpScenes(bank, context.notes, onlyScene));
    return ExitDone;
}

int RunConvert(const SceneContext& context, const std::string& in, const std::string& out, bool force)
{
    // Both names must end in .kvo or .json, and device: is refused here, so a bad name stops
    // convert before either file is touched.
    KindOfSource(in, false);
    KindOfSource(out, false);
    // The output is checked before IN is loaded, so a missing folder or an existing OUT without
    // --force fails before any parsing.
    CheckOutput(out, force);
    SaveSceneFile(out, LoadSceneFile(in, context), context.notes);
    return ExitDone;
}

int RunDiff(const SceneContext& context, const std::string& a, const std::string& b)
{
    // The kinds are decided before anything is loaded, so a bad extension fails before the
    // controller is read.
    const bool withController = KindOfSource(a, true) == SourceKind::Device || KindOfSource(b, true) == SourceKind::Device;
    SceneBank first = LoadSource(a, context);
    SceneBank second = LoadSource(b, context);
    if (withController) {
        // Only what the controller can hold counts: the 12 name characters and
        // each value's lowest 8 bits.
        first = AsControllerHolds(first);
        second = AsControllerHolds(second);
    }
    const auto differences = CompareScenes(first, second, context.notes);
    for (const auto& d : differences)
        std::cout << d.place << ": " << d.before << " -> " << d.after << "\n";
    // No differences but unequal bytes means the bytes differ only where CompareScenes does not
    // look; the note goes to standard error so standard output stays the list alone, and --quiet
    // silences it.
    if (differences.empty() && BytesDiffer(first, second) && !context.quiet)
        std::cerr << "The scenes are the same; the files differ only in bytes the editor never shows (after a "
                     "name's end, padding).\n";
    return differences.empty() ? ExitDone : ExitDifferent;
}

} // namespace korvo::cli
