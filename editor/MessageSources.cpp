/*
 * Works out from a scene's settings which messages its controls send, and so which controls a
 * received message belongs to. MessagesSent lists what one scene's controls send. OwnersOf turns
 * the message into a MatchKey and then tries scenes and passes in a fixed order through Collect,
 * which filters MessagesSent by kind, number and channel. It stops at the first scene and pass
 * that yields any control.
 */
#include "editor/MessageSources.h"

#include "editor/ListItems.h"

namespace korvo {

namespace {

// This stored value also marks a key whose Assign Type holds an assignment.
constexpr std::int32_t Enabled = 1; // the item "Enable"
constexpr std::int32_t GlobalChannel = 16;

// The message kind and number a MIDI message is matched by; nothing for the
// messages no control sends.
struct MatchKey {
    SentKind kind;
    int number;
    int channel;
};

bool KeyOf(const MidiMessage& m, MatchKey& key)
{
    // A message cut short before its first data byte matches nothing.
    if (!m.complete || m.data1 < 0)
        return false;
    switch (m.kind) {
    case MidiKind::ControlChange:
        key = {SentKind::ControlChange, m.data1, m.Channel()};
        return true;
    case MidiKind::NoteOn:
    case MidiKind::NoteOff:
        key = {SentKind::Note, m.data1, m.Channel()};
        return true;
    default:
        return false;
    }
}

// The controls of a scene that send the key's kind and number, on its channel
// (exact) or on another.
void Collect(const TSceneRecord& scene, const MatchKey& key, bool exact, std::vector<MessageSource>& found)
{
    for (const SentMessage& s : MessagesSent(scene)) {
        if (s.kind != key.kind || s.number != key.number)
            continue;
        const bool same = s.channel == key.channel;
        // With exact false only matches on another channel are taken, so the two passes never
        // report a control twice and every source from one call has the same channelMatches.
        if (same == exact)
            found.push_back({s.control, s.channel, same});
    }
}

} // namespace

int SendingChannel(const TSceneRecord& scene, std::int32_t storedChannel)
{
    // Example: a stored 16 in a scene whose Global MIDI Ch holds 2 gives 3; a Global MIDI Ch that
    // itself holds 16 is not followed again and gives 0.
    if (storedChannel == GlobalChannel)
        storedChannel = scene.SceneMIDICh;
    return storedChannel >= 0 && storedChannel < 16 ? storedChannel + 1 : 0;
}

std::vector<SentMessage> MessagesSent(const TSceneRecord& r)
{
    std::vector<SentMessage> sent;
    for (int k = 0; k < KnobCount; ++k)
        if (r.KonbEnable[k] == Enabled)
            sent.push_back({{ControlKind::Knob, k}, SentKind::ControlChange, r.KonbCCNumber[k],
                            SendingChannel(r, r.MIDICh[k])});
    for (int k = 0; k < SliderCount; ++k)
        if (r.SliderEnable[k] == Enabled)
            sent.push_back({{ControlKind::Slider, k}, SentKind::ControlChange, r.SliderCCNumber[k],
                            SendingChannel(r, r.MIDICh[k])});
    for (int k = 0; k < PadCount; ++k) {
        const std::int32_t type = r.PadAssignType[k];
        if (type == ItemOf(PadAssignType::ControlChange) || type == ItemOf(PadAssignType::Note))
            sent.push_back({{ControlKind::Pad, k},
                            type == ItemOf(PadAssignType::Note) ? SentKind::Note : SentKind::ControlChange,
                            r.PadCCNumber[k], SendingChannel(r, r.PadMIDICh[k])});
    }
    for (int k = 0; k < KeyCount; ++k)
        if (r.KeyAssignType[k] == Enabled)
            sent.push_back({{ControlKind::Key, k}, SentKind::ControlChange, r.KeyCCNumber[k],
                            SendingChannel(r, r.PianoKeyCh)});
    return sent;
}

MessageOwners OwnersOf(const SceneBank& bank, int currentScene, const MidiMessage& message)
{
    MatchKey key{};
    if (!KeyOf(message, key))
        return {};
    auto match = [&](int scene, bool exact) {
        // Each try starts a fresh result, so controls from different scenes or passes are never
        // mixed.
        MessageOwners owners{scene, scene != currentScene, {}};
        Collect(bank.Scenes[static_cast<std::size_t>(scene - 1)], key, exact, owners.controls);
        return owners;
    };
    if (currentScene >= 1 && currentScene <= SceneCount)
        for (const bool exact : {true, false})
            if (MessageOwners owners = match(currentScene, exact); !owners.controls.empty())
                return owners;
    // Exact matches in any other scene come before loose ones in all of them, so an exact match in
    // scene 4 wins over a loose one in scene 2. With currentScene out of 1..SceneCount, every
    // scene is tried here.
    for (const bool exact : {true, false})
        for (int s = 1; s <= SceneCount; ++s)
            if (s != currentScene)
                if (MessageOwners owners = match(s, exact); !owners.controls.empty())
                    return owners;
    return {};
}

} // namespace korvo
