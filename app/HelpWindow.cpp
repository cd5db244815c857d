/*
 * Finds the manual in the installed data folder and shows it in a window holding a text browser
 * above a Close button; load checks that the file is readable before handing it to the browser.
 */
#include "app/HelpWindow.h"

#include "files/InstalledDataFolder.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace korvo {

QString HelpFilePath()
{
    const auto folder = InstalledDataFolder();
    // With no known data folder the path is empty, which load turns down at once.
    if (folder.empty())
        return {};
    return QString::fromStdString((folder / HelpFileName).string());
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Korvo Editor Help"));
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to other sites open in the desktop's browser; the page's own anchors here.
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(640, 560);
}

bool HelpWindow::load(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        return false;
    browser_->setSource(QUrl::fromLocalFile(path));
    // setSource reports no failure, so an empty document is taken as a page that could not be
    // read.
    return !browser_->document()->isEmpty();
}

} // namespace korvo
