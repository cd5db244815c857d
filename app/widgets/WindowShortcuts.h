#pragma once
// The main window's menu shortcuts (Ctrl+C, Ctrl+V, Ctrl+S, ...) work from anywhere
// in the window, also while a text field has the focus. Text fields call this from
// event() so that they do not claim Ctrl key combinations for themselves. And Esc
// closes the tool windows that are no dialogs, as it closes those that are.

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace korvo {

// True when the event was a shortcut override for a Ctrl combination; the event is
// then left unaccepted, so the window's shortcut runs. Keys that no shortcut takes
// still reach the field as ordinary key presses.
inline bool LeaveShortcutToWindow(QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (!(key->modifiers() & Qt::ControlModifier))
        return false;
    e->ignore();
    return true;
}

// Esc anywhere in the window closes it.
inline void CloseOnEscape(QWidget* window)
{
    auto* close = new QAction(window);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

} // namespace korvo
