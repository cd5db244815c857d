#pragma once
// How the ALSA sequencer's ports are named in the search and in the settings: by
// the names of their client and port, "client:port", never by their numbers,
// which change when a device is plugged in again.

#include <string>
#include <vector>

namespace korvo {

std::string SequencerPortName(const std::string& client, const std::string& port);

// Of ports listed under the same name, the second is called "name (2)", the
// third "name (3)", and so on in the service's order.
void NumberSameNames(std::vector<std::string>& names);

// A name remembered in the older form "client:port C:P": the name without the
// numbers when that is listed; any other name as it is.
std::string NameWithoutNumbers(const std::string& remembered, const std::vector<std::string>& listed);

} // namespace korvo
