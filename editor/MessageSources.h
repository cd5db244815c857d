#pragma once
// Which control sends which message, by a scene's settings:
// - a Control Change n belongs to an enabled knob or slider with CC Number n, a pad
//   set to "Control Change" with number n, and a key whose Assign Type is "Enable"
//   with number n;
// - a Note On or Note Off n belongs to a pad set to "Note" with number n; the notes
//   of keys without an assignment belong to no control;
// - a pad sends on its "MIDI Channel", a key with an assignment on the "Piano Key
//   CC# Ch", a knob or slider on the channel of its column's group (Group Common-k
//   for Knob-k and Slider-k); "Global" is the scene's "Global MIDI Ch".
// Only the listed items count: a knob whose Enable holds a value outside the list,
// or a pad whose Assign Type does, sends nothing here (the scene check names such
// values).

#include "editor/ControlIndex.h"
#include "editor/MidiMessage.h"
#include "scene/SceneBank.h"

#include <cstdint>
#include <vector>

namespace korvo {

enum class SentKind { ControlChange, Note };

struct SentMessage {
    ControlRef control;
    SentKind kind;
    std::int32_t number; // as stored: a number outside 0..127 matches no message
    int channel;         // 1..16; 0 when the settings hold no channel the editor offers
};

// What each control of a scene sends, in control-list order. A disabled knob or
// slider, a pad in "No Assign" and a key without an assignment send nothing here.
std::vector<SentMessage> MessagesSent(const TSceneRecord& scene);

// The channel a channel field's stored value means (0..15, or 16 for the scene's
// "Global MIDI Ch"): 1..16, or 0 when it means none the editor offers.
int SendingChannel(const TSceneRecord& scene, std::int32_t storedChannel);

struct MessageSource {
    ControlRef control;
    int settingsChannel; // the channel its settings give (0: none offered)
    bool channelMatches; // false: it matched by kind and number only
};

struct MessageOwners {
    int scene = 0;           // 1..4 whose controls these are; 0 when none
    bool otherScene = false; // not the current scene
    std::vector<MessageSource> controls; // in control-list order; empty for none
};

// The controls a message belongs to. The current scene is matched first: exact
// matches, then matches by kind and number only (the channel differs); then the
// other scenes the same way, exact matches in any of them first, the lowest number
// first.
// Note On and Note Off (and a Note On of velocity 0) match alike.
MessageOwners OwnersOf(const SceneBank& bank, int currentScene, const MidiMessage& message);

} // namespace korvo
