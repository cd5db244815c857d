#pragma once
// What a MIDI monitor lists: the last lines, newest last, one per message (the
// time, the message in words, the controls it belongs to), a line where messages
// were lost, clock and active sensing left out unless asked for; and the same
// lines as text, for the clipboard and for korvo-cli monitor.

#include "editor/MessageSources.h"
#include "editor/MidiMessage.h"
#include "scene/NoteNames.h"
#include "scene/SceneBank.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace korvo {

struct MonitorLine {
    std::string time;    // "14:03:27.512"
    std::string message; // "Control Change 74 = 64, channel 1", or the lost messages
    std::string owner;   // "Knob-1", "no control"; empty on a line of lost messages
};

// time, message and owner joined by tabs (no owner: time and message).
std::string LineText(const MonitorLine& line);

// How a message is put into words: by which scenes, which first, which note names.
struct MonitorContext {
    const SceneBank& bank;
    int scene; // 1..4, matched first
    const NoteNames& notes;
    bool showClock = false;
};

// The lines one received message makes, in order: one for the messages lost just
// before it, then its own unless it is clock or active sensing and those are hidden.
std::vector<MonitorLine> LinesOf(const MidiMessage& message, std::chrono::system_clock::time_point time,
                                 std::uint64_t lostBefore, const MonitorContext& context);

class MonitorLog {
public:
    static constexpr std::size_t DefaultCapacity = 1000;

    explicit MonitorLog(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

    // Appends a line; the oldest goes when the log is full.
    void Add(MonitorLine line);
    void Clear() { lines_.clear(); }

    const std::deque<MonitorLine>& Lines() const { return lines_; }
    // Every line as LineText, each ended by a new line.
    std::string Text() const;

private:
    std::size_t capacity_;
    std::deque<MonitorLine> lines_;
};

} // namespace korvo
