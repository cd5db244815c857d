#pragma once
// Writes and prints charts of the scenes: a .pdf holds a page per scene, an .svg
// the page of one scene, a .png the picture of one scene with its labels. Files
// are written whole or not at all (QSaveFile).

#include "scenetext/ChartContent.h"

#include <QString>

class QPagedPaintDevice;

namespace korvo {

struct ChartSource {
    const SceneBank& bank;
    const NoteNames& notes;
    ChartDisplay display;
    int scene = 1;             // the scene of an .svg or .png (1..4)
    bool onlyThatScene = false; // a .pdf of that scene alone, else of all four
};

// The picture's size in a .png.
inline constexpr int ChartImageScale = 2;

// The formats, by extension, for the save dialog and messages.
inline const QString ChartFileFilter =
    QStringLiteral("PDF document (*.pdf);;SVG drawing (*.svg);;PNG image (*.png)");

// Writes the chart to path, its format by the extension (letter case ignored).
// Returns an empty text, or the message of why nothing was written.
QString WriteChart(const QString& path, const ChartSource& source);

// Paints the pages of the .pdf on a paged device (a PDF writer or a printer).
void PaintChartPages(QPagedPaintDevice& device, const ChartSource& source);

} // namespace korvo
