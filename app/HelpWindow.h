#pragma once
// The user manual, Help > Korvo Editor Help: an HTML page shipped in share/korvo
// beside the start-up files, shown in a small window of its own beside the main
// window (not modal, so that the manual stays open while the user edits).

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace korvo {

// The manual's file name; packaging/CMakeLists.txt copies and installs it.
inline constexpr const char* HelpFileName = "korvo-editor-help.html";

// Where the manual lies: share/korvo beside the program's bin/ folder, in the
// installed tree as in the build tree; empty when the program's folder is unknown.
QString HelpFilePath();

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    // Shows the page; false when it cannot be read.
    bool load(const QString& path);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

} // namespace korvo
