#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace korvo {

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), window_(window) {}

QPoint WindowPlacement::CentredPosition(const QRect& workArea, const QSize& outerSize)
{
    const int left = std::max(workArea.width() - outerSize.width(), 0) / 2 + workArea.left();
    const int top = std::max(workArea.height() - outerSize.height(), 0) / 2 + workArea.top();
    return {left, top};
}

QPoint WindowPlacement::SnappedPosition(const QRect& frame, const QRect& workArea, int distance)
{
    QPoint p = frame.topLeft();
    if (std::abs(frame.left() - workArea.left()) <= distance)
        p.setX(workArea.left());
    else if (std::abs(frame.right() - workArea.right()) <= distance)
        p.setX(workArea.right() - frame.width() + 1);
    if (std::abs(frame.top() - workArea.top()) <= distance)
        p.setY(workArea.top());
    else if (std::abs(frame.bottom() - workArea.bottom()) <= distance)
        p.setY(workArea.bottom() - frame.height() + 1);
    return p;
}

QPoint WindowPlacement::BesidePosition(const QRect& frame, const QSize& outerSize, const QRect& workArea,
                                       int lowestTop)
{
    constexpr int gap = 8;
    for (const QPoint at : {QPoint(frame.right() + 1 + gap, frame.top()),
                            QPoint(frame.left() - gap - outerSize.width(), frame.top())})
        if (workArea.contains(QRect(at, outerSize)))
            return at;
    const int top = std::max(lowestTop, std::min(frame.bottom() + 1 + gap, workArea.bottom() + 1 - outerSize.height()));
    const int left = std::clamp(frame.left(), workArea.left(),
                                std::max(workArea.left(), workArea.right() + 1 - outerSize.width()));
    return {left, top};
}

void WindowPlacement::placeBeside(QWidget* other, int keepInView) const
{
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    other->move(BesidePosition(window_->frameGeometry(), other->frameGeometry().size(), screen->availableGeometry(),
                               window_->mapToGlobal(QPoint(0, keepInView)).y()));
}

void WindowPlacement::centreOnWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize outer = window_->frameGeometry().size().expandedTo(window_->sizeHint());
    window_->move(CentredPosition(screen->availableGeometry(), outer));
}

void WindowPlacement::centreOnceFramed()
{
    // A window manager frames the window some time after it is shown, and only then
    // is the frame's size known; it may also still apply the place asked for before
    // the show, late on a busy machine. So the frame is brought to the centre until
    // it has stayed there for a second and a half (or for ten seconds at most).
    // Without a window manager there is no frame, and the centring before the show
    // stands.
    constexpr int Interval = 50, Steady = 30, Tries = 200;
    QWidget* w = window_;
    const auto keepCentred = [w] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || w->frameGeometry().size() == w->geometry().size())
            return false;
        const QPoint centre = CentredPosition(screen->availableGeometry(), w->frameGeometry().size());
        if (w->frameGeometry().topLeft() == centre)
            return true;
        w->move(centre);
        return false;
    };
    keepCentred();
    auto* wait = new QTimer(this);
    wait->setInterval(Interval);
    connect(wait, &QTimer::timeout, this, [this, wait, keepCentred, tries = 0, steady = 0]() mutable {
        steady = keepCentred() ? steady + 1 : 0;
        if (steady >= Steady || ++tries >= Tries) {
            placed_ = true;
            wait->deleteLater();
        }
    });
    wait->start();
}

void WindowPlacement::moved()
{
    // Not while the window is being placed (centreOnceFramed), and never away from
    // the centre.
    if (snapping_ || !placed_ || !window_->isVisible())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen ||
        window_->frameGeometry().topLeft() == CentredPosition(screen->availableGeometry(), window_->frameGeometry().size()))
        return;
    const QPoint snapped = SnappedPosition(window_->frameGeometry(), screen->availableGeometry(), 10);
    if (snapped != window_->frameGeometry().topLeft()) {
        snapping_ = true;
        window_->move(snapped);
        snapping_ = false;
    }
}

} // namespace korvo
