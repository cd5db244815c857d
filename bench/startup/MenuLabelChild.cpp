// The baseline the editor is held to: a main window of the editor's size with
// the editor's menu bar (the same menus, items and shortcuts) and one label.
// The menus are a copy of the rows of app/KorvoMainLayout.cpp (TFormMain::Menus)
// and the parts' own items; keep them alike when those change.
#include "ShownProbe.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

// Builds the window, shows it and hands over to ExitWhenShown, which never returns, so no event
// loop is started and nothing is torn down.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Controller editor"));
    // The window owns the client widget through its parent; the process ends by _Exit, so it is
    // never destroyed.
    auto* client = new QWidget(&window);
    // Together with the size constraint below, the window is 792 by 546 plus the menu bar's
    // height, and cannot be resized.
    client->setFixedSize(792, 546); // the editor's client area; the bar adds its height
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    client->setFont(font);
    window.setCentralWidget(client);
    // QMainWindow's own layout; SetFixedSize makes the window take its size hint, which is the
    // fixed client plus the bar.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    auto* label = new QLabel(QStringLiteral("CONTROL"), client);
    // The client has no layout, so the label is placed absolutely within it.
    label->setGeometry(46, 334, 100, 23);

    // Adds an item with its shortcut. UTF-8 keeps the "…" in captions. An empty key sequence, as
    // in {}, gives the item no shortcut.
    auto item = [](QMenu* menu, const char* caption, const QKeySequence& keys) {
        auto* action = menu->addAction(QString::fromUtf8(caption));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    item(file, "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    item(file, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O));
    QMenu* recent = file->addMenu(QStringLiteral("Open &Recent"));
    recent->setToolTipsVisible(true);
    // The only entry, disabled, as the recent list shows when it is empty.
    recent->addAction(QStringLiteral("No recent files"))->setEnabled(false); // as with no settings
    item(file, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    item(file, "Save &as", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    file->addSeparator();
    item(file, "&Import Scene…", {});
    item(file, "&Export Scene…", {});
    file->addSeparator();
    item(file, "Export C&hart…", {});
    item(file, "&Print Chart…", QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    item(file, "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    item(edit, "&Undo", QKeySequence::Undo)->setEnabled(false);
    // Redo gets two shortcuts; setShortcuts replaces the single one given to item and returns
    // nothing, so the chain cannot go on to disable it.
    item(edit, "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Hence Redo is disabled afterwards, as the menu's last action at this point.
    edit->actions().last()->setEnabled(false);
    edit->addSeparator();
    item(edit, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    item(edit, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    item(edit, "Select &All of This Kind", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    item(edit, "&Number in Sequence", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    edit->addSeparator();
    item(edit, "C&heck Scenes…", QKeySequence(Qt::Key_F7));
    edit->addSeparator();
    item(edit, "Copy &Scene", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    item(edit, "Paste Sc&ene", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    QMenu* swap = edit->addMenu(QStringLiteral("S&wap Scene With"));
    for (const char* name : {"Scene &1", "Scene &2", "Scene &3", "Scene &4"})
        swap->addAction(QString::fromUtf8(name));
    // Of the four swap targets, only the first is disabled.
    swap->actions().first()->setEnabled(false);
    edit->addSeparator();
    item(edit, "Reset to &Defaults", {});
    item(edit, "Reset Scene to De&faults", {});

    QMenu* comm = bar->addMenu(QStringLiteral("&Communication"));
    item(comm, "&Read Scene Data", QKeySequence(Qt::CTRL | Qt::Key_L));
    item(comm, "&Send Scene Data", QKeySequence(Qt::CTRL | Qt::Key_T));
    comm->addSeparator();
    item(comm, "&Controller…", {});
    item(comm, "&Live View", QKeySequence(Qt::Key_F8))->setCheckable(true);
    item(comm, "L&earn", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L))->setCheckable(true);
    item(comm, "MIDI M&onitor", QKeySequence(Qt::CTRL | Qt::Key_M));
    comm->addSeparator();
    QMenu* service = comm->addMenu(QStringLiteral("&MIDI Service"));
    // A QActionGroup is exclusive by default: checking one service unchecks the others. Exactly
    // one is checked from the start, Automatic.
    auto* group = new QActionGroup(service);
    for (const char* name : {"&Automatic", "A&LSA", "&JACK"}) {
        auto* action = service->addAction(QString::fromLatin1(name));
        action->setCheckable(true);
        group->addAction(action);
    }
    group->actions().first()->setChecked(true);
    // Added directly rather than through item, so it has no shortcut.
    comm->addAction(QStringLiteral("&Verify after Send"))->setCheckable(true);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    item(help, "Korvo Editor &Help", QKeySequence(Qt::Key_F1));
    item(help, "&About", QKeySequence(Qt::CTRL | Qt::Key_H));

    // ExitWhenShown processes events until the window is exposed and has painted once, prints
    // "shown" and ends the process with status 0.
    window.show();
    korvo::bench::ExitWhenShown(window);
}
