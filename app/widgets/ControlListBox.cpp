/*
 * Gives QListWidget the editor's click rules by filtering its events. A plain left press goes to
 * QListWidget, whose selection change or item click reaches clickedByUser; reportedRow_, cleared
 * at each press, keeps one click from being reported twice. Ctrl or Shift presses, and Shift with
 * a moving key, bypass QListWidget and go out as modifiedClick, and modifiedPress_ then swallows
 * that click's release and moves. settingFromCode_ silences the change signal while setItemIndex
 * or showSelection move the selection.
 */
#include "app/widgets/ControlListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace korvo {

ControlListBox::ControlListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (settingFromCode_)
            return;
        // Marks the row as reported, so the itemClicked that ends the same click does not report
        // it again.
        reportedRow_ = row;
        emit clickedByUser();
    });
    // A click that did not move the selection runs the handler too, once.
    connect(this, &QListWidget::itemClicked, this, [this] {
        // Example: a click moving from row 2 to row 5 was reported above as 5, which equals
        // currentRow, so nothing more is sent; a click on the already selected row 5 changes no
        // row, reportedRow_ is still -2, and the click is reported here.
        const bool reported = reportedRow_ == currentRow();
        reportedRow_ = -2;
        if (!reported)
            emit clickedByUser();
    });
}

void ControlListBox::setItemIndex(int row)
{
    settingFromCode_ = true;
    setCurrentRow(row);
    settingFromCode_ = false;
}

void ControlListBox::showSelection(const std::vector<int>& rows, int current)
{
    settingFromCode_ = true;
    // setCurrentRow leaves only current selected; the other rows are then added without moving the
    // current entry, skipping current itself and rows outside the list.
    setCurrentRow(current);
    for (int row : rows)
        if (row != current && row >= 0 && row < count())
            selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select);
    settingFromCode_ = false;
}

bool ControlListBox::event(QEvent* e)
{
    // The frame is painted on the list itself, its entries on the viewport.
    const bool handled = QListWidget::event(e);
    // Painted after the base class, and only with the focus; without it the base frame stays as it
    // is.
    if (e->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = frameWidth();
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    }
    return handled;
}

void ControlListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    // Repaints so that the focus frame appears or goes at once.
    update();
}

void ControlListBox::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    update();
}

// The other buttons only take the focus (which the application gives on a press).
void ControlListBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return e->accept();
    // Starts a new click, so a row reported by an earlier click cannot hide this click's item
    // click.
    reportedRow_ = -2;
    modifiedPress_ = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (modifiedPress_) {
        setFocus(Qt::MouseFocusReason);
        if (const QListWidgetItem* item = itemAt(e->position().toPoint()))
            emit modifiedClick(row(item), e->modifiers());
        return e->accept();
    }
    QListWidget::mousePressEvent(e);
}

void ControlListBox::mouseReleaseEvent(QMouseEvent* e)
{
    // The release of a Ctrl or Shift press is swallowed as well, so the base class never acts on
    // half a click.
    if (e->button() != Qt::LeftButton || modifiedPress_) {
        modifiedPress_ = false;
        return e->accept();
    }
    QListWidget::mouseReleaseEvent(e);
}

void ControlListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A second Ctrl or Shift click is a click of its own.
    if (e->button() == Qt::LeftButton && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
        return mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return e->accept();
    QListWidget::mouseDoubleClickEvent(e);
}

void ControlListBox::mouseMoveEvent(QMouseEvent* e)
{
    // No drag selection from a Ctrl or Shift press; moves with only other buttons held select
    // nothing either.
    if (modifiedPress_)
        return e->accept();
    if (!(e->buttons() & Qt::LeftButton) && e->buttons() != Qt::NoButton)
        return e->accept();
    QListWidget::mouseMoveEvent(e);
}

} // namespace korvo

namespace korvo {

void ControlListBox::keyPressEvent(QKeyEvent* e)
{
    static const std::pair<int, CursorAction> moves[] = {
        {Qt::Key_Up, MoveUp},     {Qt::Key_Down, MoveDown},         {Qt::Key_Home, MoveHome},
        {Qt::Key_End, MoveEnd},   {Qt::Key_PageUp, MovePageUp},     {Qt::Key_PageDown, MovePageDown},
    };
    if (e->modifiers() == Qt::ShiftModifier)
        for (const auto& [key, action] : moves)
            if (e->key() == key) {
                // moveCursor only works out the entry the key would reach and selects nothing; the
                // window sets the selection from the report.
                const QModelIndex next = moveCursor(action, Qt::NoModifier);
                if (next.isValid())
                    emit modifiedClick(next.row(), Qt::ShiftModifier);
                return e->accept();
            }
    QListWidget::keyPressEvent(e);
}

} // namespace korvo
