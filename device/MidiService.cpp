/*
 * Converts services to and from their names, lets KORVO_MIDI_API override the program's choice,
 * and turns a choice into the first service that opens, trying the ALSA sequencer before JACK.
 */
#include "device/MidiService.h"

#include "scene/TextLines.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace korvo {

namespace {

constexpr std::array<std::pair<MidiService, const char*>, 3> Names = {{
    {MidiService::Automatic, "Automatic"},
    {MidiService::Alsa, "ALSA"},
    {MidiService::Jack, "JACK"},
}};

} // namespace

const char* MidiServiceName(MidiService service)
{
    for (const auto& [s, name] : Names)
        if (s == service)
            return name;
    // All three enumerators are in Names, so this is reached only for a value outside them.
    return "Automatic";
}

std::optional<MidiService> ParseMidiService(std::string_view name)
{
    for (const auto& [s, n] : Names)
        if (SameTextIgnoringCase(name, n))
            return s;
    // "auto" is accepted besides the table's names, though MidiServiceName never gives it.
    if (SameTextIgnoringCase(name, "auto"))
        return MidiService::Automatic;
    return std::nullopt;
}

std::optional<MidiService> MidiServiceFromEnvironment()
{
    const char* value = std::getenv(MidiServiceVariable);
    if (!value)
        return std::nullopt;
    // A value that names no service also gives nothing, so EffectiveMidiService keeps the
    // program's choice.
    return ParseMidiService(value);
}

MidiService EffectiveMidiService(MidiService chosen) { return MidiServiceFromEnvironment().value_or(chosen); }

std::optional<MidiService> ReachableService(MidiService chosen, const std::function<bool(MidiService)>& opens)
{
    // opens is called only for allowed services, and calls stop at the first success; choosing
    // Jack never calls opens(Alsa).
    for (const MidiService service : {MidiService::Alsa, MidiService::Jack})
        if ((chosen == MidiService::Automatic || chosen == service) && opens(service))
            return service;
    return std::nullopt;
}

} // namespace korvo
