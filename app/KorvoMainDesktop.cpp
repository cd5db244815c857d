// Scene files opened the desktop's ways: named on the command line, dropped on the
// window, or chosen in File > Open Recent. Each goes through OpenSceneFile, after
// the save question.
#include "app/KorvoMain.h"
#include "app/RecentFilesMenu.h"
#include "app/UserDialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace korvo {

namespace {

bool IsSceneFileName(const QString& path)
{
    return path.endsWith(QStringLiteral(".kvo"), Qt::CaseInsensitive);
}

// The one local scene file a drop carries, or why it carries none.
struct DroppedFile {
    QString path;
    QString problem;
};

DroppedFile FileOf(const QList<QUrl>& urls)
{
    if (urls.size() != 1)
        return {{}, QStringLiteral("Drop one scene file (.kvo) at a time.")};
    const QUrl& url = urls.front();
    if (!url.isLocalFile())
        return {{}, QStringLiteral("Only scene files on this computer can be opened, not %1.")
                        .arg(url.toDisplayString())};
    const QString path = url.toLocalFile();
    if (!IsSceneFileName(path))
        return {{}, QStringLiteral("%1 is not a scene file (.kvo).").arg(path)};
    return {path, {}};
}

} // namespace

void TFormMain::OpenFileArgument()
{
    const QString path = startFile_;
    startFile_.clear();
    // A file that cannot be read whole leaves the scenes shown as they are.
    if (!path.isEmpty() && AskToSaveChanges())
        OpenSceneFile(path, true);
}

void TFormMain::dragEnterEvent(QDragEnterEvent* e)
{
    // Any files or addresses: a drop of what cannot be opened says why.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TFormMain::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasUrls()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    const QList<QUrl> urls = e->mimeData()->urls();
    // The drag's source waits until the drop returns: open once it has.
    QMetaObject::invokeMethod(this, [this, urls] { RunCommand([&] { OpenDropped(urls); }); }, Qt::QueuedConnection);
}

void TFormMain::OpenDropped(const QList<QUrl>& urls)
{
    const DroppedFile dropped = FileOf(urls);
    if (!dropped.problem.isEmpty()) {
        dialogs_.warn(dropped.problem);
        return;
    }
    if (AskToSaveChanges())
        OpenSceneFile(dropped.path);
}

void TFormMain::OpenRecentClick(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        settings_.removeRecentFile(path);
        RecentFiles->fill();
        dialogs_.warn(QStringLiteral("%1 no longer exists. It is removed from Open Recent.").arg(path));
        return;
    }
    if (AskToSaveChanges())
        OpenSceneFile(path);
}

} // namespace korvo
