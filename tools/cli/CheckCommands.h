#pragma once
// The scene check from the shell: korvo-cli check, and send's refusal of values
// outside what the editor offers.

#include "scene/SceneBank.h"
#include "tools/cli/SceneSources.h"

#include <string>

namespace korvo::cli {

// Prints the findings of the scenes (onlyScene 0 for all four), one per line.
// ExitDone when there are none, ExitFindings when there are.
int RunCheck(const SceneContext& context, const std::string& source, int onlyScene);

// Unless force is set, throws a usage error (status 2) that lists the values of
// the bank outside what the editor offers (at most ten, then how many more).
void RefuseValuesOutsideOffer(const SceneBank& bank, const std::string& source, bool force);

} // namespace korvo::cli
