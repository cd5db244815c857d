// The entry of the module that holds the port layer on the system's MIDI services
// (see PortsLoadedOnDemand.h). Only this symbol is exported.
#include "device/PortsLoadedOnDemand.h"
#include "device/SystemMidiPorts.h"

extern "C" __attribute__((visibility("default"))) korvo::MidiPorts* KorvoMakeMidiPorts(const char* clientName)
{
    return korvo::MakeMidiPorts(clientName ? clientName : "Korvo Editor").release();
}
