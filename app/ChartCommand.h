#pragma once
// korvo-editor --chart OUT [--scene N] [--display MODE] FILE: the chart of a scene
// file written without a window, for scripts.

namespace korvo {

struct CommandLine;

// Reads the start-up files (as the editor does) and FILE, and writes the chart.
// Messages go to standard error. Returns the exit status: 0 when written, 2 when
// FILE cannot be read, 1 when the start-up files cannot be or the chart cannot be
// written (nothing is left then).
int WriteChartCommand(const CommandLine& line);

} // namespace korvo
