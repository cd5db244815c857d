#include "app/EditorSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

namespace korvo {

namespace {

const QString RecentFilesKey = QStringLiteral("RecentFiles");
const QString SceneFolderKey = QStringLiteral("SceneFolder");

// Longer entries are no paths this program wrote.
constexpr qsizetype LongestPath = 4096;

bool IsUsablePath(const QString& path)
{
    return !path.isEmpty() && path.size() <= LongestPath && QDir::isAbsolutePath(path) &&
           !path.contains(QChar(u'\0'));
}

// The first RecentFileCount usable entries, cleaned, without repeats.
QStringList Cleaned(const QStringList& stored)
{
    QStringList kept;
    for (const QString& entry : stored) {
        if (kept.size() == RecentFileCount)
            break;
        if (!IsUsablePath(entry))
            continue;
        const QString clean = QDir::cleanPath(entry);
        if (!kept.contains(clean))
            kept << clean;
    }
    return kept;
}

QString AbsoluteClean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString EditorSettingsFile()
{
    // Without a home folder Qt would point at /.config: the user has no place for them.
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        return {};
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty() || QDir::isRelativePath(config))
        return {};
    return config + QLatin1Char('/') + QLatin1String(SettingsOrganisation) + QLatin1Char('/') +
           QLatin1String(SettingsApplication) + QStringLiteral(".conf");
}

QVariant StoredSetting(const QString& key, const QVariant& fallback)
{
    const QString file = EditorSettingsFile();
    return file.isEmpty() ? fallback : QSettings(file, QSettings::IniFormat).value(key, fallback);
}

void StoreSetting(const QString& key, const QVariant& value)
{
    const QString file = EditorSettingsFile();
    if (!file.isEmpty())
        QSettings(file, QSettings::IniFormat).setValue(key, value);
}

QStringList EditorSettings::recentFiles() const
{
    const QVariant stored = StoredSetting(RecentFilesKey);
    // One entry reads back as a string; anything else that is no list of strings is dropped.
    const QStringList entries = stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QStringList
                                    ? stored.toStringList()
                                    : QStringList();
    const QStringList kept = Cleaned(entries);
    if (stored.isValid() && kept != entries)
        StoreSetting(RecentFilesKey, kept);
    return kept;
}

void EditorSettings::addRecentFile(const QString& path) const
{
    const QString added = AbsoluteClean(path);
    QStringList list = recentFiles();
    list.removeAll(added);
    list.prepend(added);
    StoreSetting(RecentFilesKey, Cleaned(list));
}

void EditorSettings::removeRecentFile(const QString& path) const
{
    QStringList list = recentFiles();
    if (list.removeAll(AbsoluteClean(path)) > 0)
        StoreSetting(RecentFilesKey, list);
}

QString EditorSettings::sceneFolder() const
{
    const QString last = StoredSetting(SceneFolderKey).toString();
    if (IsUsablePath(last) && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void EditorSettings::rememberSceneFolderOf(const QString& filePath) const
{
    StoreSetting(SceneFolderKey, QFileInfo(AbsoluteClean(filePath)).absolutePath());
}

} // namespace korvo
