#pragma once
// File > Open Recent: the scene files opened or saved last, newest first, each
// with its number as access key, its name and its folder. Filled from the settings
// each time it opens, since another editor may have added files.

#include <QObject>
#include <QString>

class QMenu;

namespace korvo {

class EditorSettings;

class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // Adds the submenu (OpenRecent1) to menu.
    RecentFilesMenu(QMenu* menu, const EditorSettings& settings);

    // The menu again from the settings.
    void fill();

signals:
    // An entry was chosen: its file's absolute path.
    void chosen(const QString& path);

private:
    QMenu* OpenRecent1;
    const EditorSettings& settings_;
};

} // namespace korvo
