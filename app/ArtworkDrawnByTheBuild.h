#pragma once
// The artwork the build drew (tools/render-artwork --raw, app/CMakeLists.txt), as
// raw pixel rows in the program's resources: the window shows them as they lie,
// with nothing to draw or decode at start-up.

#include <QIcon>
#include <QImage>

namespace korvo {

// The controller picture over the window's blue, at its design size, without its
// moving parts; a null image when the program holds none.
QImage PictureDrawnByTheBuild();

// The caption of the control area over its colour, at its label's size; a null
// image when the program holds none.
QImage ControlCaptionDrawnByTheBuild();

// The window icon at one of ControllerIconSizes; a null image when the program
// holds none.
QImage IconImageDrawnByTheBuild(int size);

// The window icon at every size the build drew.
QIcon IconDrawnByTheBuild();

} // namespace korvo
