/*
 * Builds the Open Recent submenu and rebuilds its entries from the settings' recent-file list in
 * fill, which runs once at construction and again each time the submenu is about to show. Picking
 * an entry emits chosen with that entry's full path.
 */
#include "app/RecentFilesMenu.h"

#include "app/EditorSettings.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

namespace korvo {

namespace {

// Folders longer than this are shortened in the middle.
constexpr int RecentFolderWidth = 420;

// A menu text shows "&" as typed only when doubled.
QString MenuText(QString text)
{
    // For example, "R&B.kvo" becomes "R&&B.kvo", which the menu shows as "R&B.kvo" with no access
    // key.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

RecentFilesMenu::RecentFilesMenu(QMenu* menu, const EditorSettings& settings)
    : QObject(menu), OpenRecent1(menu->addMenu(QStringLiteral("Open &Recent"))), settings_(settings)
{
    OpenRecent1->setObjectName(QStringLiteral("OpenRecent1"));
    OpenRecent1->setToolTipsVisible(true);
    connect(OpenRecent1, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
    fill();
}

void RecentFilesMenu::fill()
{
    OpenRecent1->clear();
    const QStringList files = settings_.recentFiles();
    if (files.isEmpty()) {
        OpenRecent1->addAction(QStringLiteral("No recent files"))->setEnabled(false);
        return;
    }
    const QFontMetrics metrics(OpenRecent1->font());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        const QFileInfo info(path);
        // Only the folder is shortened, keeping its start and its end; the tooltip carries the
        // full path.
        const QString folder = metrics.elidedText(info.absolutePath(), Qt::ElideMiddle, RecentFolderWidth);
        QAction* action = OpenRecent1->addAction(
            QStringLiteral("&%1  %2   (%3)").arg(QString::number(i + 1), MenuText(info.fileName()), MenuText(folder)));
        action->setObjectName(QStringLiteral("OpenRecentFile%1").arg(i + 1));
        action->setToolTip(path);
        // path is captured by value, so it lives on after files goes out of scope when fill
        // returns.
        connect(action, &QAction::triggered, this, [this, path] { emit chosen(path); });
    }
}

} // namespace korvo
