#pragma once
// The list of controls. Where QListWidget differs from what the editor needs: its
// click handler runs for a click on an entry (also the one already selected) and
// whenever the user moves the selection (keyboard, type-ahead, dragging), never
// when the selection is set from code; and only the left mouse button selects.
// While it has the focus, it shows the focus frame of a text box: the style's own
// mark of a focused list, a faint frame around the current entry, is lost on the
// selected entry's colour. A click with Ctrl or Shift, and Shift with the arrow,
// Home, End and page keys, select nothing by themselves: they are reported, and the
// selection of several entries is set from code.

#include <QListWidget>
#include <vector>

namespace korvo {

class ControlListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ControlListBox(QWidget* parent = nullptr);

    // The selected entry, or -1.
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int row);
    // Selects the rows, with `current` the selected entry.
    void showSelection(const std::vector<int>& rows, int current);

signals:
    void clickedByUser();
    // A left click with Ctrl or Shift held on an entry, or Shift and a key that
    // moves to one.
    void modifiedClick(int row, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool settingFromCode_ = false;
    int reportedRow_ = -2; // the row a selection change already reported during this click
    bool modifiedPress_ = false; // the press of a click with Ctrl or Shift, handled by the window
};

} // namespace korvo
