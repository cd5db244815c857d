#pragma once
// Whether a focus-out of a box of the window means the user has moved on to another
// widget of the window (Tab, Shift+Tab, a click, the program moving the focus),
// rather than a menu or popup opening or the window losing activation.

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace korvo {

inline bool FocusMovesOn(const QFocusEvent* e, const QWidget* box)
{
    // A popup list takes the focus into a window of its own.
    const QWidget* next = QApplication::focusWidget();
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
           e->reason() != Qt::MenuBarFocusReason && (!next || next->window() == box->window());
}

} // namespace korvo
