#pragma once
// Where the main window goes: centred on the work area, by its frame once the
// window manager has framed it, and snapped to the work area's edges when moved
// near them.

#include <QObject>
#include <QPoint>

class QRect;
class QSize;
class QWidget;

namespace korvo {

class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QWidget* window);

    // Centring and snapping arithmetic, kept pure for tests.
    static QPoint CentredPosition(const QRect& workArea, const QSize& outerSize);
    static QPoint SnappedPosition(const QRect& frame, const QRect& workArea, int distance);
    // Where another window of outerSize goes beside a frame: right of it, else left
    // of it, when the work area has room; else below it as far as the work area
    // allows, never above lowestTop (what must stay in view ends there).
    static QPoint BesidePosition(const QRect& frame, const QSize& outerSize, const QRect& workArea, int lowestTop);

    // Before the first show: centred by the size the window will have.
    void centreOnWorkArea();
    // After the first show: centred again once the frame is known.
    void centreOnceFramed();
    // The window has moved: near an edge of the work area it snaps to it.
    void moved();
    // Moves another window beside this one (BesidePosition), keeping this window's
    // area above keepInView (in its client coordinates) in view.
    void placeBeside(QWidget* other, int keepInView) const;

private:
    QWidget* window_;
    bool snapping_ = false;
    bool placed_ = false; // centred by its frame, or no frame came
};

} // namespace korvo
