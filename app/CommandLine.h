#pragma once
// The editor's command line: korvo-editor [FILE.kvo], --help, --version, and
// korvo-editor --chart OUT [--scene N] [--display MODE] FILE, which writes a chart
// without a window.

#include "scenetext/ChartContent.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace korvo {

struct CommandLine {
    std::optional<int> exitStatus; // set when the program ends at once with it
    QString file;                  // the scene file to open, as given; empty for none
    QString chart;                 // --chart: the chart to write, as given; empty for none
    int chartScene = 0;            // --scene: 1..4; 0 when not given
    ChartDisplay chartDisplay;     // --display; "all" when not given
};

// Whether the arguments hold the chart's options (--chart, --scene, --display),
// before anything else reads them: a chart, and the refusal of these options
// without --chart, need no display (and --display is no X display here).
bool AsksForChart(const QStringList& arguments);

// Before the window system is needed: --help and --version print the usage or
// "korvo-editor <version>" to standard output and give status 0. Anything else
// gives nothing. arguments: the program's arguments, its own name first.
std::optional<int> AnswerHelpOrVersion(const QStringList& arguments);

// The arguments left once Qt took its own options. An unknown option prints the
// problem and the usage to standard error and gives status 2, as do --chart without
// exactly one FILE, a scene outside 1..4, an unknown display mode, and --scene or
// --display without --chart; of several files the first is opened and the others
// are named on standard error.
CommandLine ReadCommandLine(const QStringList& arguments);

} // namespace korvo
