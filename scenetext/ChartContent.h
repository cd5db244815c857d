#pragma once
// What a chart page of one scene says: its heading, the text of every control's
// label on the picture in a display mode (or "all", two lines per control: the
// number it sends and the channel), and a table of every control's settings in the
// words of the panels, one section per kind of control.

#include "editor/ControlIndex.h"
#include "editor/ListItems.h"
#include "scene/NoteNames.h"
#include "scene/SceneBank.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo {

// A display mode of the window, or "all".
struct ChartDisplay {
    bool all = true;
    DisplayMode mode = DisplayMode::CCNoteNumber;
};

// The display named on a command line: "all", or an item of "Display Select",
// ignoring letter case, spaces and punctuation ("CC/Note Number", "cc-note-number").
std::optional<ChartDisplay> ChartDisplayNamed(std::string_view name);
// The names ChartDisplayNamed knows, for messages: "all", "midi-channel", ...
std::string ChartDisplayNames();

// One section of the table: a caption ("Knobs"), the column heads and one row per
// control (for "Common", one row per setting).
struct ChartSection {
    std::string caption;
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
};

struct ChartPage {
    std::string heading; // "Scene 2: Synth Lead"
    // Label31..Label75 in control-list order; two lines are split by LineBreak ('\r').
    std::array<std::string, OverlayLabelCount> labels;
    std::vector<ChartSection> sections; // Common, then the kinds in list order
};

// The "all" label of control-list entry i (1..45): "CC 71" or "Note C3" and
// "Ch 1" on two lines; "---" for a control that sends nothing; a group's channel
// as the window shows it.
std::string CompactLabel(const TSceneRecord& r, int controlIndex, const NoteNames& notes);

// The page of scene (1..4). Texts are stored bytes (Latin-1).
ChartPage MakeChartPage(const SceneBank& bank, int scene, ChartDisplay display, const NoteNames& notes);

} // namespace korvo
