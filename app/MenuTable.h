#pragma once
// The menu bar as a table: one row per menu, item, separator or place where a part
// of the window puts its own items, in the order they appear. BuildMenus makes the
// menus and actions from it; each item gets its object name, caption (with its
// access key), shortcut and handler from its row.

#include <QAction>
#include <QKeyCombination>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <span>

namespace korvo {

template <class Window>
struct MenuRow {
    enum Kind { Menu, Item, CheckItem, Separator, Part };
    Kind kind;
    const char* name;          // object name; for a Part the name its builder is told
    const char* caption = "";  // with "&" before the access key
    QKeyCombination keys = {}; // none when empty
    void (Window::*handler)() = nullptr;
    QAction* Window::*kept = nullptr; // where the window keeps the action, when it needs it later
};

// Builds the rows into bar. connect(action, handler) connects an item to its
// handler; buildPart(menu, name) adds a part's own items at its row.
template <class Window>
void BuildMenus(QMenuBar* bar, std::span<const MenuRow<Window>> rows, Window* window,
                const std::function<void(QAction*, void (Window::*)())>& connect,
                const std::function<void(QMenu*, const char*)>& buildPart)
{
    using Row = MenuRow<Window>;
    QMenu* menu = nullptr;
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        switch (row.kind) {
        case Row::Menu:
            menu = bar->addMenu(QString::fromUtf8(row.caption));
            menu->setObjectName(name);
            break;
        case Row::Item:
        case Row::CheckItem: {
            QAction* action = menu->addAction(QString::fromUtf8(row.caption));
            action->setObjectName(name);
            action->setCheckable(row.kind == Row::CheckItem);
            if (row.keys.toCombined() != 0)
                action->setShortcut(QKeySequence(row.keys));
            action->setShortcutContext(Qt::WindowShortcut);
            if (row.kept)
                window->*row.kept = action;
            if (row.handler)
                connect(action, row.handler);
            break;
        }
        case Row::Separator:
            menu->addSeparator()->setObjectName(name);
            break;
        case Row::Part:
            buildPart(menu, row.name);
            break;
        }
    }
}

} // namespace korvo
