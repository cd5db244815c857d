#pragma once
// Draws chart pages on any paint device (a PDF or SVG file, a printer, an image):
// the controller picture with every control's label, and a page with the scene's
// heading, the picture and the table of every control's settings.

#include "scenetext/ChartContent.h"

#include <QRectF>

class QPainter;

namespace korvo {

// The picture with the page's labels, stretched to fill target (best with the
// picture's proportions, ControllerPictureWidth:ControllerPictureHeight).
void PaintChartPicture(QPainter& painter, const QRectF& target, const ChartPage& page);

// A whole page inside area: the heading, the picture across its width, and below
// them the table in two columns. The painter's state is left as it was.
void PaintChartPage(QPainter& painter, const QRectF& area, const ChartPage& page);

} // namespace korvo
