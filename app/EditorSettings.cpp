/*
 * Keeps the editor's settings in an INI file through QSettings, syncing before each read and after
 * each write so that changes another editor made are seen. Without a settings file, reads give
 * their fallback and writes are dropped. Recent files are cleaned on read and written back when
 * cleaning changed them, and the scene folder falls back to Documents, then home.
 */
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
const QString ServiceKey = QStringLiteral("Link/MidiService");
const QString VerifyKey = QStringLiteral("Link/VerifyAfterSend");
const QString OutputKey = QStringLiteral("Link/Output");
const QString InputKey = QStringLiteral("Link/Input");
const QString LiveViewKey = QStringLiteral("Link/LiveView");

// Longer entries are no paths this program wrote.
constexpr qsizetype LongestPath = 4096;

// A usable entry is a non-empty absolute path no longer than LongestPath with no NUL character.
// Relative paths are refused so that no entry depends on the working folder.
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
        // Cleaned before the repeat check, so /a/../b and /b count as one entry: for [/a/../b,
        // docs/x, /b] the result is [/b].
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
    // A relative location would depend on the working folder, so it counts as none.
    if (config.isEmpty() || QDir::isRelativePath(config))
        return {};
    return config + QLatin1Char('/') + QLatin1String(SettingsOrganisation) + QLatin1Char('/') +
           QLatin1String(SettingsApplication) + QStringLiteral(".conf");
}

// An empty file name leaves settings_ null, which makes value return the fallback and setValue do
// nothing.
EditorSettings::EditorSettings(const QString& file)
    : settings_(file.isEmpty() ? nullptr : std::make_unique<QSettings>(file, QSettings::IniFormat))
{
}

EditorSettings::~EditorSettings() = default;

QVariant EditorSettings::value(const QString& key, const QVariant& fallback) const
{
    if (!settings_)
        return fallback;
    settings_->sync();
    return settings_->value(key, fallback);
}

void EditorSettings::setValue(const QString& key, const QVariant& value) const
{
    if (!settings_)
        return;
    settings_->setValue(key, value);
    settings_->sync();
}

QStringList EditorSettings::recentFiles() const
{
    const QVariant stored = value(RecentFilesKey);
    // One entry reads back as a string; anything else that is no list of strings is dropped.
    const QStringList entries = stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QStringList
                                    ? stored.toStringList()
                                    : QStringList();
    const QStringList kept = Cleaned(entries);
    // Written back only when a stored value existed and cleaning changed the list read, so reading
    // never creates a missing key.
    if (stored.isValid() && kept != entries)
        setValue(RecentFilesKey, kept);
    return kept;
}

void EditorSettings::addRecentFile(const QString& path) const
{
    const QString added = AbsoluteClean(path);
    QStringList list = recentFiles();
    list.removeAll(added);
    // The newest goes first; Cleaned then caps the list, so with eight entries already kept the
    // oldest falls off the end.
    list.prepend(added);
    setValue(RecentFilesKey, Cleaned(list));
}

void EditorSettings::removeRecentFile(const QString& path) const
{
    QStringList list = recentFiles();
    // The file is written only when an entry was actually removed.
    if (list.removeAll(AbsoluteClean(path)) > 0)
        setValue(RecentFilesKey, list);
}

QString EditorSettings::sceneFolder() const
{
    const QString last = value(SceneFolderKey).toString();
    // The remembered folder is used only while it still exists as a folder.
    if (IsUsablePath(last) && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void EditorSettings::rememberSceneFolderOf(const QString& filePath) const
{
    setValue(SceneFolderKey, QFileInfo(AbsoluteClean(filePath)).absolutePath());
}

MidiService EditorSettings::midiService() const
{
    const QString name = value(ServiceKey).toString();
    // An empty or unknown stored name gives MidiService::Automatic.
    return ParseMidiService(name.toStdString()).value_or(MidiService::Automatic);
}

void EditorSettings::setMidiService(MidiService service) const
{
    setValue(ServiceKey, QString::fromLatin1(MidiServiceName(service)));
}

bool EditorSettings::verifyAfterSend() const { return value(VerifyKey, false).toBool(); }

void EditorSettings::setVerifyAfterSend(bool on) const { setValue(VerifyKey, on); }

bool EditorSettings::liveView() const { return value(LiveViewKey, false).toBool(); }

void EditorSettings::setLiveView(bool on) const { setValue(LiveViewKey, on); }

DevicePair EditorSettings::devicePair() const
{
    // Missing keys read as empty names, meaning no pair is kept.
    return {value(OutputKey).toString().toStdString(), value(InputKey).toString().toStdString()};
}

void EditorSettings::setDevicePair(const DevicePair& pair) const
{
    setValue(OutputKey, QString::fromStdString(pair.Output));
    setValue(InputKey, QString::fromStdString(pair.Input));
}

} // namespace korvo
