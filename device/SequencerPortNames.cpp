/*
 * Builds "client:port" names for sequencer ports, numbers repeated names, and strips old numeric
 * suffixes from remembered names.
 */
#include "device/SequencerPortNames.h"

#include <algorithm>
#include <map>
#include <regex>

namespace korvo {

std::string SequencerPortName(const std::string& client, const std::string& port) { return client + ":" + port; }

void NumberSameNames(std::vector<std::string>& names)
{
    std::map<std::string, int> seen;
    for (auto& name : names) {
        const int count = ++seen[name];
        // For example, ["A", "B", "A", "A"] becomes ["A", "B", "A (2)", "A (3)"]; the counts are
        // keyed by the name before it was numbered.
        if (count > 1)
            name += " (" + std::to_string(count) + ")";
    }
}

std::string NameWithoutNumbers(const std::string& remembered, const std::vector<std::string>& listed)
{
    // For example, "Synth:Out 20:0" gives "Synth:Out" when that name is listed; otherwise the
    // remembered name is returned unchanged.
    static const std::regex numbered(R"((.*) \d+:\d+)");
    std::smatch match;
    if (std::regex_match(remembered, match, numbered) &&
        std::find(listed.begin(), listed.end(), match[1].str()) != listed.end())
        return match[1].str();
    return remembered;
}

} // namespace korvo
