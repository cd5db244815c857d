/*
 * Shows the scene check's findings in a list and reports the one chosen. showFindings rebuilds the
 * list only when its texts differ from the rows shown, and it restores the chosen row by its text.
 * Each row stores its scene and the control-list entry of its first control in item data roles.
 * choose reads these back on a click or an activation. The placeholder row carries no data, so
 * choosing it emits nothing. Showing and hiding the window emit openChanged.
 */
#include "app/CheckScenesWindow.h"
#include "app/widgets/WindowShortcuts.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace korvo {

namespace {

// Where a row's finding points to: its scene and control-list entry.
constexpr int SceneRole = Qt::UserRole;
constexpr int ControlRole = Qt::UserRole + 1;

} // namespace

CheckScenesWindow::CheckScenesWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("CheckScenesWindow1"));
    setWindowTitle(QStringLiteral("Check Scenes"));
    FindingList = new QListWidget(this);
    FindingList->setObjectName(QStringLiteral("FindingList"));
    FindingList->setWordWrap(true);
    FindingList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Hundreds of findings (a file of wild values) are laid out a batch at a time,
    // the first ones shown at once.
    FindingList->setLayoutMode(QListView::Batched);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FindingList);
    resize(640, 300);
    CloseOnEscape(this);
    // A click and an activation (such as Enter on the current row) both lead to choose.
    connect(FindingList, &QListWidget::itemClicked, this, &CheckScenesWindow::choose);
    connect(FindingList, &QListWidget::itemActivated, this, &CheckScenesWindow::choose);
}

void CheckScenesWindow::showFindings(const std::vector<Finding>& findings)
{
    QStringList texts;
    for (const Finding& f : findings)
        texts << QString::fromLatin1(f.text.data(), static_cast<qsizetype>(f.text.size()));
    // An empty check is compared as the single placeholder row, so a list already showing that row
    // is left alone.
    if (texts.isEmpty())
        texts << NoProblemsText;
    // Unchanged findings keep their rows (and the row being clicked).
    QStringList shown;
    for (int i = 0; i < FindingList->count(); ++i)
        shown << FindingList->item(i)->text();
    // The same texts in the same order: nothing is rebuilt, so the current row stays as it is.
    if (shown == texts)
        return;
    const QString chosen = FindingList->currentItem() ? FindingList->currentItem()->text() : QString();
    FindingList->clear();
    if (findings.empty()) {
        auto* item = new QListWidgetItem(NoProblemsText, FindingList);
        // Enabled but not selectable, and without scene data, so choose ignores it.
        item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        auto* item = new QListWidgetItem(texts[static_cast<qsizetype>(i)], FindingList);
        item->setData(SceneRole, f.scene);
        // front() needs at least one control in every finding.
        item->setData(ControlRole, EntryOf(f.controls.front()));
        // When two rows share the chosen text, the later one ends up current.
        if (item->text() == chosen)
            FindingList->setCurrentItem(item);
    }
}

void CheckScenesWindow::choose(QListWidgetItem* item)
{
    // Rows without scene data, such as the placeholder, emit nothing.
    if (item && item->data(SceneRole).isValid())
        emit findingChosen(item->data(SceneRole).toInt(), item->data(ControlRole).toInt());
}

void CheckScenesWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    emit openChanged(true);
}

void CheckScenesWindow::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    emit openChanged(false);
}

} // namespace korvo
