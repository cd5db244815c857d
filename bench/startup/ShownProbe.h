#pragma once
// Ends a benchmark child as soon as its top-level window is on the screen: exposed,
// and painted once. The paint reaches the screen within the event pass that
// delivered it; what the program queued for later is not waited for.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace korvo::bench {

// Notes the first paint of any widget.
class FirstPaint : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        seen = seen || e->type() == QEvent::Paint;
        return false;
    }
};

// Processes events until the window is exposed and painted, then reports and exits
// at once.
[[noreturn]] inline void ExitWhenShown(QWidget& window)
{
    FirstPaint paint;
    QCoreApplication::instance()->installEventFilter(&paint);
    while (!paint.seen || !window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::puts("shown");
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace korvo::bench
