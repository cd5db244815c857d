#pragma once
// The controller drawn in code: the front view behind the overlay labels of the
// main window, the smaller copy in the about box, and the window icon.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <array>

class QPainter;

namespace korvo {

// Size of the space the picture is designed in. At this size the knobs, sliders,
// pads and keys sit exactly under the overlay labels of the main window, whose
// positions are those of the labels minus the picture's place (38, 26).
inline constexpr int ControllerPictureWidth = 713;
inline constexpr int ControllerPictureHeight = 306;

// How the controls stand while the controller is played: knobs and sliders at a
// place on their travel (0 lowest, 1 highest; below 0 at rest: knobs in the
// middle, sliders where their caps leave the labels readable), pads and keys
// held. Index 0 is Knob-1, Trigger Pad-1, Key-1.
struct ControllerPose {
    std::array<double, 4> knobs{-1, -1, -1, -1};
    std::array<double, 4> sliders{-1, -1, -1, -1};
    std::array<bool, 8> pads{};
    std::array<bool, 25> keys{};
};

// Paints the front view of the controller stretched to fill the target
// rectangle completely. The painter's state is left as it was.
void PaintControllerPicture(QPainter& painter, const QRectF& target, const ControllerPose& pose = {});

// The same in two layers: the view without its moving parts (knob pointers and
// slider caps), then those parts as the pose places them and the held pads and
// keys lit.
void PaintControllerBase(QPainter& painter, const QRectF& target);
void PaintControllerPose(QPainter& painter, const QRectF& target, const ControllerPose& pose);

// What a change of the pose may repaint for the control under overlay label
// labelIndex (OverlayLabelPlaces), in design coordinates; empty for the groups.
QRectF LiveArea(int labelIndex);

// The control whose body (knob, slider, pad or key) lies at a point of the picture
// at its design size: its control-list entry, or 0 for none.
int ControlBodyAt(const QPointF& point);

// The control area beneath the picture and the caption at its top left: the
// area's colour, the caption's text and font.
QColor ControlAreaColour();
QString ControlCaptionText();
QFont ControlCaptionFont();
// The caption over the area's colour as a label of that size shows it: black, at
// the left, centred from top to bottom.
QImage ControlCaptionImage(int width, int height);

// The sizes the window icon is drawn for, on whole pixels.
inline constexpr std::array<int, 4> ControllerIconSizes = {16, 32, 48, 64};

// Window icon of the controller, drawn for each of ControllerIconSizes.
// Needs a QGuiApplication.
QIcon ControllerIcon();

// The icon as an image of size x size pixels: drawn on whole pixels for 16, 32,
// 48 and 64, the 64-pixel drawing scaled for any other size.
QImage ControllerIconImage(int size);

// The 64-pixel drawing scaled to a size x size square at the painter's origin, for
// larger images and the scalable (SVG) icon.
void PaintScalableControllerIcon(QPainter& painter, double size);

} // namespace korvo
