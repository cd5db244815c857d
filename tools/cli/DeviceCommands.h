#pragma once
// The subcommands that talk to the controller: ports, find, read, send, monitor.

#include "scene/SceneBank.h"
#include "tools/cli/SceneSources.h"

#include <string>

namespace korvo::cli {

int RunPorts();
int RunFind();
int RunRead(const SceneContext& context, const std::string& out, bool force);
// Refuses values outside what the editor offers unless force is set.
int RunSend(const SceneContext& context, const std::string& in, bool verify, bool force);

// One line per message from the controller's input until Ctrl+C: the time, the
// message and the controls it belongs to, by the scenes of scenesFile or, without
// one, the scenes read from the controller first. scene (1..4) is the one matched
// first; 0 for the bank's current scene. Clock and active sensing only with showClock.
int RunMonitor(const SceneContext& context, const std::string& scenesFile, int scene, bool showClock);

// The controller's scenes, found and read as the editor's Read Scene Data does,
// unpacked onto the base. Throws CliError when that fails.
SceneBank ReadController(const SceneContext& context);

} // namespace korvo::cli
