/*
 * Runs the scene check for the shell and guards send against values the editor does not offer.
 * RunCheck loads the source, prints each finding from CheckScenes on standard output, skipping
 * those of other scenes when onlyScene is not 0, and returns ExitFindings if at least one line was
 * printed. The "No problems found." note goes to standard error unless quiet.
 * RefuseValuesOutsideOffer throws a CliError with ExitUsage that lists each outside value on its
 * own indented line, unless force is set or there are none.
 */
#include "tools/cli/CheckCommands.h"

#include "editor/SceneCheck.h"
#include "tools/cli/CliError.h"

#include <iostream>

namespace korvo::cli {

int RunCheck(const SceneContext& context, const std::string& source, int onlyScene)
{
    const SceneBank bank = LoadSource(source, context);
    bool found = false;
    for (const Finding& f : CheckScenes(bank, context.notes)) {
        if (onlyScene != 0 && f.scene != onlyScene)
            continue;
        std::cout << f.text << "\n";
        found = true;
    }
    if (!found && !context.quiet)
        std::cerr << "No problems found.\n";
    return found ? ExitFindings : ExitDone;
}

void RefuseValuesOutsideOffer(const SceneBank& bank, const std::string& source, bool force)
{
    const auto values = ValuesOutsideOffer(bank);
    if (force || values.empty())
        return;
    std::string message = source + " holds values outside what the editor offers, which would be sent as they stand:";
    for (const std::string& line : OutsideValueLines(values))
        message += "\n  " + line;
    throw CliError(ExitUsage, message + "\nNothing was sent; --force sends them anyway.");
}

} // namespace korvo::cli
