/*
 * Turns typed lines such as "knob 3 64" or "pad 2 on" into the packed MIDI message the controller
 * would send for that control in the current scene. Assignments come from MessagesSent, and
 * ranges, behaviors and velocities from the scene's record. Play keeps the chosen scene in scene_
 * across calls and keeps each toggle's state, per scene, in padOn_ and keyOn_. It returns either
 * the messages or a text saying why nothing is sent.
 */
#include "tools/emulator/ControlPlayer.h"

#include "editor/ListItems.h"
#include "editor/MessageSources.h"
#include "scene/SceneFields.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace korvo {

namespace {

// Status lowest, then data1, then data2: the layout the ports unpack.
constexpr std::uint32_t Packed(int status, int data1, int data2)
{
    return static_cast<std::uint32_t>(status) | static_cast<std::uint32_t>(data1) << 8 |
           static_cast<std::uint32_t>(data2) << 16;
}

constexpr int LowestKeyNote = 48; // Key-1 untransposed: C3
// KeyTrans equal to this leaves the key notes unshifted; each step above or below it moves every
// key one semitone.
constexpr int NoTranspose = 13;
constexpr int PlayedVelocity = 100;
constexpr int Toggle = 1; // the item "Toggle" of BehaviorItems

struct Kind {
    const char* word;
    ControlKind kind;
    // How many controls of this kind exist; typed numbers run from 1 to this.
    int count;
    bool takesPosition; // a position 0..127; else on or off
};

constexpr Kind Kinds[] = {
    {"knob", ControlKind::Knob, KnobCount, true},
    {"slider", ControlKind::Slider, SliderCount, true},
    {"pad", ControlKind::Pad, PadCount, false},
    {"key", ControlKind::Key, KeyCount, false},
};

// Digits only, at most six, so stoi cannot overflow and signs or spaces are refused; "007" gives
// 7.
std::optional<int> WholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Keeps a value within a data byte's seven bits: -5 gives 0, 200 gives 127.
int Clamp7(long value) { return static_cast<int>(std::clamp<long>(value, 0, 127)); }

// The Const curve sends the set velocity, clamped; any other curve plays at a fixed 100.
int Velocity(std::int32_t curve, std::int32_t constVelocity)
{
    return curve == ItemOf(VelocityCurve::Const) ? Clamp7(constVelocity) : PlayedVelocity;
}

} // namespace

PlayOutcome ControlPlayer::Play(const std::string& line, const SceneBank& scenes)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    // Words are lowercased, so "Knob 3 64" and "knob 3 64" play alike.
    for (std::string w; in >> w;)
        words.push_back(Lower(w));
    // A blank line, or one whose first word starts with #, yields neither messages nor a
    // complaint.
    if (words.empty() || words[0].front() == '#')
        return {};

    if (words[0] == "scene") {
        const auto n = words.size() == 2 ? WholeNumber(words[1]) : std::nullopt;
        if (!n || *n < 1 || *n > SceneCount)
            return {{}, "scene takes a number from 1 to 4"};
        // The scene stays chosen for every later line.
        scene_ = *n;
        return {};
    }
    const Kind* kind = std::find_if(std::begin(Kinds), std::end(Kinds), [&](const Kind& k) { return words[0] == k.word; });
    if (kind == std::end(Kinds))
        return {{}, "\"" + words[0] + "\" is none of knob, slider, pad, key, scene"};
    const std::string usage = std::string(kind->word) + (kind->takesPosition ? " N POSITION" : " N on|off");
    if (words.size() != 3)
        return {{}, "write it as: " + usage};
    const auto n = WholeNumber(words[1]);
    if (!n || *n < 1 || *n > kind->count)
        return {{}, "there is no " + std::string(kind->word) + " " + words[1] + " (1 to " + std::to_string(kind->count) + ")"};
    // Typed numbers start at 1, elements at 0.
    const int element = *n - 1;
    std::optional<int> position;
    bool press = false;
    if (kind->takesPosition) {
        position = WholeNumber(words[2]);
        // WholeNumber already refuses signs, so only the upper bound needs checking.
        if (!position || *position > 127)
            return {{}, "the position " + words[2] + " is outside 0 to 127"};
    } else if (words[2] == "on" || words[2] == "off") {
        press = words[2] == "on";
    } else {
        return {{}, "write it as: " + usage};
    }

    const TSceneRecord& r = scenes.Scenes[static_cast<std::size_t>(scene_ - 1)];
    const std::string name = ControlName(kind->kind, element);
    const std::string inScene = " in scene " + std::to_string(scene_);
    // A control missing from this list is taken as sending nothing in this scene.
    const auto sent = MessagesSent(r);
    const auto it = std::find_if(sent.begin(), sent.end(), [&](const SentMessage& s) {
        return s.control.kind == kind->kind && s.control.element == element;
    });
    const auto e = static_cast<std::size_t>(element);

    // A key without an assignment plays its note.
    if (it == sent.end() && kind->kind == ControlKind::Key) {
        const int channel = SendingChannel(r, r.PianoKeyCh);
        // Key-3 with KeyTrans 15 plays 48 + 2 + (15 - 13) = 52.
        const long note = LowestKeyNote + element + (r.KeyTrans - NoTranspose);
        if (channel == 0)
            return {{}, name + " has no MIDI channel the editor offers" + inScene + ", so it sends nothing"};
        if (note < 0 || note > 127)
            return {{}, name + "'s note " + std::to_string(note) + " is outside 0 to 127" + inScene};
        // Note on (0x90) or note off (0x80), with the channel in the low four bits; an off carries
        // velocity 0.
        const int status = (press ? 0x90 : 0x80) | (channel - 1);
        return {{Packed(status, static_cast<int>(note), press ? Velocity(r.KeyVelocityCurve, r.KeyConstVelocity) : 0)}, {}};
    }
    if (it == sent.end()) {
        const char* why = kind->kind == ControlKind::Pad ? " is set to No Assign" : " is disabled";
        return {{}, name + why + inScene + ", so it sends nothing"};
    }
    if (it->channel == 0)
        return {{}, name + " has no MIDI channel the editor offers" + inScene + ", so it sends nothing"};
    if (it->number < 0 || it->number > 127)
        return {{}, name + "'s number " + std::to_string(it->number) + " is outside 0 to 127" + inScene +
                        ", so it sends nothing"};
    // MIDI channels 1 to 16 are 0 to 15 in the status byte.
    const int channel = it->channel - 1;

    if (position) {
        const bool knob = kind->kind == ControlKind::Knob;
        const long lower = knob ? r.KonbLLValue[e] : r.SliderLLValue[e];
        const long upper = knob ? r.KonbURValue[e] : r.SliderURValue[e];
        // With the range 20 to 100 and position 64, the value is 20 + round(80 × 64 / 127) = 20 +
        // 40 = 60; a range set high to low runs backwards.
        const long value = lower + std::lround(static_cast<double>(upper - lower) * *position / 127.0);
        return {{Packed(0xB0 | channel, it->number, Clamp7(value))}, {}};
    }

    const bool pad = kind->kind == ControlKind::Pad;
    // Any behavior other than Toggle follows the press directly: on sends on, off sends off.
    const bool toggle = (pad ? r.PadBehavior[e] : r.KeyBehavior[e]) == Toggle;
    bool on = press;
    if (toggle) {
        if (!press)
            return {}; // a toggle sends on its presses only
        // Kept per scene and element, so switching scenes leaves a toggle in another scene as it
        // was.
        bool& state = pad ? padOn_[static_cast<std::size_t>(scene_ - 1)][e] : keyOn_[static_cast<std::size_t>(scene_ - 1)][e];
        state = !state;
        on = state;
    }
    // A note assignment sends note on with the velocity from the pad's velocity settings, or note
    // off with velocity 0.
    if (it->kind == SentKind::Note) {
        const int velocity = Velocity(r.PadVelocityCurve, r.PadConstVelocity);
        return {{Packed((on ? 0x90 : 0x80) | channel, it->number, on ? velocity : 0)}, {}};
    }
    // Otherwise a control change carries the ON or OFF value the record sets for this control,
    // clamped to 0 to 127.
    const long value = pad ? (on ? r.PadONValue[e] : r.PadOFFValue[e]) : (on ? r.KeyONValue[e] : r.KeyOFFValue[e]);
    return {{Packed(0xB0 | channel, it->number, Clamp7(value))}, {}};
}

} // namespace korvo
