/*
 * Makes the editor's MIDI ports from the port module in the installed module folder, loaded on
 * demand.
 */
#include "app/EditorMidiPorts.h"

#include "device/PortsLoadedOnDemand.h"
#include "files/InstalledDataFolder.h"

namespace korvo {

std::unique_ptr<MidiPorts> EditorMidiPorts()
{
    return MakePortsLoadedOnDemand((InstalledModuleFolder() / "korvo-midi-ports.so").string(), "Korvo Editor");
}

} // namespace korvo
