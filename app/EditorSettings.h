#pragma once
// The editor's own settings, kept with QSettings in ~/.config/korvo/korvo-editor.conf
// ($XDG_CONFIG_HOME): the scene files opened or saved last, the folder the file
// dialogs start in, and what the link to the controller remembers between runs.
// What the file holds is checked when read: a list that is no list, entries that
// are no absolute paths, repeats or too many entries are dropped, and the file is
// corrected. Where the user has no home folder nothing is kept.

#include "device/FindDevice.h"
#include "device/MidiService.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSettings;

namespace korvo {

// The names under which the program keeps its settings and data (QCoreApplication's
// organisation and application names).
inline constexpr const char* SettingsOrganisation = "korvo";
inline constexpr const char* SettingsApplication = "korvo-editor";

// How many recent scene files File > Open Recent lists.
inline constexpr int RecentFileCount = 8;

// The settings file, where the environment says now (tests change HOME). Empty
// without a home folder.
QString EditorSettingsFile();

// One object over the settings file. Every read looks at the file afresh (another
// editor may have changed it) and every change is written at once.
class EditorSettings {
public:
    // The settings kept in file; with no file nothing is read or kept.
    explicit EditorSettings(const QString& file = EditorSettingsFile());
    ~EditorSettings();
    EditorSettings(const EditorSettings&) = delete;
    EditorSettings& operator=(const EditorSettings&) = delete;

    // The recent scene files, newest first, absolute paths, at most RecentFileCount.
    QStringList recentFiles() const;
    // path (made absolute) becomes the newest; an older entry of it goes.
    void addRecentFile(const QString& path) const;
    void removeRecentFile(const QString& path) const;

    // The folder the open and save dialogs start in: the folder of the scene file
    // last opened or saved while it exists; else the user's Documents folder, or the
    // home folder where there is none. Never the working folder.
    QString sceneFolder() const;
    // Remembers the folder of a scene file just opened or saved.
    void rememberSceneFolderOf(const QString& filePath) const;

    // The link: the MIDI service chosen, whether a send is verified, and the pair of
    // ports that answered the last search (empty names when none is kept).
    MidiService midiService() const;
    void setMidiService(MidiService service) const;
    bool verifyAfterSend() const;
    void setVerifyAfterSend(bool on) const;
    DevicePair devicePair() const;
    void setDevicePair(const DevicePair& pair) const;
    // Whether Live View was on when the editor last ended (off at first).
    bool liveView() const;
    void setLiveView(bool on) const;

private:
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    void setValue(const QString& key, const QVariant& value) const;

    std::unique_ptr<QSettings> settings_; // none without a settings file
};

} // namespace korvo
