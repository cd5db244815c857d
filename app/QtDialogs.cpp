/*
 * Implements the dialog interface with Qt's message boxes, file dialogs and an input dialog, each
 * modal over parent_ and run with exec(). The file dialogs share SetUp, which sets Qt's own
 * dialog, the modes, the filters and the default suffix, and Chosen, which turns the result into a
 * path or nothing. ask maps each abstract button set to standard buttons and maps the pressed
 * button back to a DialogAnswer. chooseFromList turns the chosen text back into its index in the
 * list.
 */
#include "app/QtDialogs.h"

#include "app/ChartExport.h"
#include "app/ChartOutputModule.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace korvo {

namespace {

// Filters use Qt's "label (patterns)" form, and several are joined with ";;" into one string.
const QString SceneFileFilter = QStringLiteral("*.kvo Korvo File (*.kvo)");
const QString SceneSourceFilters =
    QStringLiteral("Korvo scenes (*.kvo *.json);;*.kvo Korvo File (*.kvo);;JSON scenes (*.json)");
const QString JsonFileFilter = QStringLiteral("JSON scenes (*.json)");

// What the file dialogs share: Qt's own dialog (a save asks before replacing a
// file), the accept and file modes, the filters and the suffix a name without one
// takes.
// filters: separated by ";;".
void SetUp(QFileDialog& dialog, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, const QString& filters,
           const QString& suffix = {})
{
    // setOptions replaces the whole option set, so this call clears any option set before it.
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setNameFilter(filters);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
}

// The file chosen, or nothing when the user cancels.
std::optional<QString> Chosen(QFileDialog& dialog)
{
    // An accepted dialog with no selected file also counts as a cancel; otherwise the first
    // selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

QString ApplicationTitle()
{
    // completeBaseName drops only the last suffix, so "/usr/bin/scene.edit.exe" gives
    // "scene.edit".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

DialogAnswer QtDialogs::ask(DialogIcon icon, const QString& text, DialogButtons buttons)
{
    QMessageBox::StandardButtons shown;
    // escape is the button that Esc or closing the box presses. For YesNo it is No, so closing the
    // box answers No rather than Cancel.
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (buttons) {
    case DialogButtons::YesNoCancel:
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case DialogButtons::YesNo:
        shown = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case DialogButtons::OkCancel:
        shown = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case DialogButtons::Ok:
        shown = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    }
    // Only Warning gets the warning icon and title; every other icon shows as a question titled
    // Confirm.
    const bool warning = icon == DialogIcon::Warning;
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question,
                    warning ? QStringLiteral("Warning") : QStringLiteral("Confirm"), text, shown, parent_);
    box.setEscapeButton(escape);
    // Cancel, and any button not listed, reaches default. It answers Cancel, except for YesNo,
    // which has no Cancel and answers No.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    case QMessageBox::Ok:
        return DialogAnswer::Ok;
    default:
        return buttons == DialogButtons::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
    }
}

void QtDialogs::inform(const QString& text)
{
    QMessageBox::information(parent_, QStringLiteral("Information"), text);
}

void QtDialogs::warn(const QString& text)
{
    QMessageBox::warning(parent_, QStringLiteral("Warning"), text);
}

void QtDialogs::error(const QString& text)
{
    // Errors are titled with the executable's name, unlike the fixed titles that inform and warn
    // use.
    QMessageBox::critical(parent_, ApplicationTitle(), text);
}

std::optional<QString> QtDialogs::openFile(const QString& folder)
{
    QFileDialog dialog(parent_, QString(), folder);
    // A typed name that does not exist is reported on opening.
    SetUp(dialog, QFileDialog::AcceptOpen, QFileDialog::AnyFile, SceneFileFilter, QStringLiteral("kvo"));
    return Chosen(dialog);
}

std::optional<QString> QtDialogs::saveFile(const QString& folder, const QString& presetName)
{
    QFileDialog dialog(parent_, QString(), folder);
    SetUp(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile, SceneFileFilter, QStringLiteral("kvo"));
    // selectFile puts presetName in the name box. With the default suffix "kvo", a typed name
    // "bass" is returned as "bass.kvo".
    dialog.selectFile(presetName);
    return Chosen(dialog);
}

std::optional<QString> QtDialogs::saveChartFile(const QString& folder, const QString& presetName)
{
    QFileDialog dialog(parent_, QStringLiteral("Export Chart"), folder);
    SetUp(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile, ChartFileFilter, QStringLiteral("pdf"));
    // A name without an extension takes the one of the format chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // The suffix is the three characters after the first "*." in the filter text, so a filter
        // "PDF (*.pdf)" gives "pdf".
        const qsizetype star = filter.indexOf(QLatin1String("*."));
        // A filter without "*." leaves the suffix set before it in place.
        if (star >= 0)
            dialog.setDefaultSuffix(filter.mid(star + 2, 3));
    });
    dialog.selectFile(presetName);
    return Chosen(dialog);
}

std::optional<QString> QtDialogs::openSceneSource(const QString& folder)
{
    QFileDialog dialog(parent_, QStringLiteral("Import Scene"), folder);
    // ExistingFile accepts only a path that exists. No default suffix is set, so the name is taken
    // as typed.
    SetUp(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, SceneSourceFilters);
    return Chosen(dialog);
}

std::optional<QString> QtDialogs::saveJsonFile(const QString& folder, const QString& presetName)
{
    QFileDialog dialog(parent_, QStringLiteral("Export Scene"), folder);
    SetUp(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile, JsonFileFilter, QStringLiteral("json"));
    dialog.selectFile(presetName);
    return Chosen(dialog);
}

bool QtDialogs::choosePrinter(QPrinter& printer)
{
    return ChoosePrinterInDialog(printer, parent_, QStringLiteral("Print Chart"));
}

std::optional<int> QtDialogs::chooseFromList(const QString& title, const QString& text, const QStringList& lines)
{
    QInputDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("ChooseFromList"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    // The choices show as a list instead of a drop-down. Because they are not editable, the text
    // returned comes from lines, or stays empty when lines is empty.
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxItems(lines);
    dialog.setComboBoxEditable(false);
    if (!lines.isEmpty())
        dialog.setTextValue(lines.front());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // indexOf gives the first line equal to the text, so identical lines yield the first one's
    // index. A text found nowhere yields -1 and so nothing.
    const auto chosen = lines.indexOf(dialog.textValue());
    return chosen < 0 ? std::nullopt : std::optional<int>(static_cast<int>(chosen));
}

} // namespace korvo
