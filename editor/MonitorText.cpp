/*
 * Puts MIDI messages, their owners, lost counts and arrival times into the words the monitor
 * shows. MessageText takes a name from KindName and handles system exclusive, stray data,
 * undefined and cut short messages first. It then formats each complete kind from its data bytes.
 * OwnersText names the controls of a MessageOwners and, when they matched by kind and number only,
 * compares the channels. The helpers in the unnamed namespace build hex, plural, signed and 14-bit
 * texts for these.
 */
#include "editor/MonitorText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace korvo {

namespace {

std::string KindName(MidiKind kind)
{
    using K = MidiKind;
    switch (kind) {
    case K::NoteOff: return "Note Off";
    case K::NoteOn: return "Note On";
    case K::PolyPressure: return "Poly Pressure";
    case K::ControlChange: return "Control Change";
    case K::ProgramChange: return "Program Change";
    case K::ChannelPressure: return "Channel Pressure";
    case K::PitchBend: return "Pitch Bend";
    case K::SystemExclusive: return "System Exclusive";
    case K::TimeCode: return "Time Code Quarter Frame";
    case K::SongPosition: return "Song Position";
    case K::SongSelect: return "Song Select";
    case K::TuneRequest: return "Tune Request";
    case K::EndOfExclusive: return "End of Exclusive without a start";
    case K::Clock: return "Clock";
    case K::Start: return "Start";
    case K::Continue: return "Continue";
    case K::Stop: return "Stop";
    case K::ActiveSensing: return "Active Sensing";
    case K::Reset: return "System Reset";
    case K::Undefined: return "Undefined status";
    case K::StrayData: return "Data without a status";
    }
    return {};
}

std::string HexByte(int b)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    // Only the low 8 bits count: 0xB0 gives "B0".
    return {Hex[(b >> 4) & 0xF], Hex[b & 0xF]};
}

std::string Plural(std::size_t n, const char* word)
{
    // Example: 1 gives "1 byte", 0 gives "0 bytes".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// 14 bits from two data bytes, low byte first.
int Wide(const MidiMessage& m)
{
    // Example: data1 0 and data2 64 give 8192, the pitch-bend centre.
    return m.data1 | (m.data2 << 7);
}

std::string Signed(int value)
{
    // Zero gets no sign, so a centred pitch bend reads "0".
    return (value > 0 ? "+" : "") + std::to_string(value);
}

} // namespace

std::string NoteText(long long number, const NoteNames& notes)
{
    const auto name = NoteName(notes, number);
    // Without a name only the number shows; with one, the number follows it in brackets.
    return name ? *name + " (" + std::to_string(number) + ")" : std::to_string(number);
}

std::string MessageText(const MidiMessage& m, const NoteNames& notes)
{
    using K = MidiKind;
    const std::string name = KindName(m.kind);
    const std::string channel = m.Channel() > 0 ? ", channel " + std::to_string(m.Channel()) : "";
    // A system exclusive comes before the complete check because an incomplete one lacks its F7
    // rather than being cut short.
    if (m.kind == K::SystemExclusive)
        return name + ", " + Plural(m.length, "byte") + (m.complete ? "" : ", without its end byte");
    if (m.kind == K::StrayData)
        return name + ": " + Plural(m.length, "byte") + ", the first " + HexByte(m.data1);
    if (m.kind == K::Undefined)
        return name + " " + HexByte(m.status);
    if (!m.complete)
        return name + channel + ", cut short: " + std::to_string(m.length) + " of " +
               std::to_string(MidiMessageLength(m.status)) + " bytes";
    switch (m.kind) {
    case K::NoteOff:
    case K::NoteOn:
        return name + " " + NoteText(m.data1, notes) + ", velocity " + std::to_string(m.data2) +
               (m.kind == K::NoteOn && m.data2 == 0 ? " (a Note Off)" : "") + channel;
    case K::PolyPressure:
        return name + " " + NoteText(m.data1, notes) + " = " + std::to_string(m.data2) + channel;
    case K::ControlChange:
        return name + " " + std::to_string(m.data1) + " = " + std::to_string(m.data2) + channel;
    case K::ProgramChange:
    case K::ChannelPressure:
    case K::SongSelect:
        return name + " " + std::to_string(m.data1) + channel;
    case K::PitchBend:
        // Example: data bytes 0 and 64 show 0, 127 and 127 show +8191, and 0 and 0 show -8192.
        return name + " " + Signed(Wide(m) - 8192) + channel;
    case K::TimeCode:
        return name + " " + HexByte(m.data1);
    case K::SongPosition:
        return name + " " + std::to_string(Wide(m));
    default:
        return name;
    }
}

std::string ControlNamesText(const std::vector<ControlRef>& controls)
{
    std::string text;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (i > 0)
            text += i + 1 == controls.size() ? " and " : ", ";
        text += ControlName(controls[i].kind, controls[i].element);
    }
    return text;
}

std::string OwnersText(const MessageOwners& owners, const MidiMessage& message)
{
    if (owners.controls.empty())
        return "no control";
    std::vector<ControlRef> controls;
    std::vector<int> settingsChannels;
    for (const MessageSource& s : owners.controls) {
        controls.push_back(s.control);
        // Each settings channel is kept once, so controls sharing a channel name it only once.
        if (std::find(settingsChannels.begin(), settingsChannels.end(), s.settingsChannel) == settingsChannels.end())
            settingsChannels.push_back(s.settingsChannel);
    }
    std::string text = ControlNamesText(controls);
    if (owners.otherScene)
        text += ", scene " + std::to_string(owners.scene);
    // All sources of one OwnersOf result share channelMatches, so the first one decides for all.
    if (owners.controls.front().channelMatches)
        return text;
    text += ", but on channel " + std::to_string(message.Channel()) + " where the settings ";
    // Sorting puts a 0 first, so skipping it in the loop below still leaves " and " before the
    // last number shown. Example: channels 3, 0 and 5 read "say 3 and 5".
    std::sort(settingsChannels.begin(), settingsChannels.end());
    if (settingsChannels.front() == 0 && settingsChannels.size() == 1)
        return text + "hold no channel";
    text += "say ";
    bool first = true;
    for (std::size_t i = 0; i < settingsChannels.size(); ++i) {
        if (settingsChannels[i] == 0)
            continue; // a control without a channel among others with one
        if (!first)
            text += i + 1 == settingsChannels.size() ? " and " : ", ";
        text += std::to_string(settingsChannels[i]);
        first = false;
    }
    return text;
}

std::string LostText(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " message" : " messages") +
           " lost: they came faster than they could be shown";
}

std::string TimeOfDayText(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // localtime_r fills the caller's tm.
    localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return text;
}

} // namespace korvo
