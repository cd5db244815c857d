/*
 * Builds the monitor's lines for received messages and keeps a bounded log of them. LinesOf puts a
 * message into words through MonitorText and OwnersOf, and MonitorLog holds the lines in a deque
 * trimmed from the front.
 */
#include "editor/MonitorLog.h"

#include "editor/MonitorText.h"

namespace korvo {

std::string LineText(const MonitorLine& line)
{
    return line.time + "\t" + line.message + (line.owner.empty() ? "" : "\t" + line.owner);
}

std::vector<MonitorLine> LinesOf(const MidiMessage& message, std::chrono::system_clock::time_point time,
                                 std::uint64_t lostBefore, const MonitorContext& context)
{
    std::vector<MonitorLine> lines;
    const std::string when = TimeOfDayText(time);
    // The lost-messages line comes first, with the same time as the message and no owner.
    if (lostBefore > 0)
        lines.push_back({when, LostText(lostBefore), {}});
    if (context.showClock || !IsClockOrSensing(message))
        lines.push_back({when, MessageText(message, context.notes),
                         OwnersText(OwnersOf(context.bank, context.scene, message), message)});
    return lines;
}

void MonitorLog::Add(MonitorLine line)
{
    lines_.push_back(std::move(line));
    // A capacity of 0 keeps nothing, since each added line is dropped at once.
    while (lines_.size() > capacity_)
        lines_.pop_front();
}

std::string MonitorLog::Text() const
{
    std::string text;
    for (const MonitorLine& line : lines_)
        text += LineText(line) + "\n";
    return text;
}

} // namespace korvo
