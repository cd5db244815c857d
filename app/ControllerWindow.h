#pragma once
// Communication > "Controller…": the MIDI service in use, its outputs and inputs
// (the editor's own ports left out), the pair that answered last, a Search button
// and two lists to choose the output and the input by hand. A pair chosen is kept
// as the pair that answered last is: the next search tries it first, and the
// live view listens to its input.

#include "device/FindDevice.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace korvo {

class EditorSettings;
struct DeviceLink;

class ControllerWindow : public QDialog {
    Q_OBJECT
public:
    ControllerWindow(QWidget* parent, DeviceLink& link, const EditorSettings& settings);

    // Lists the service's ports afresh and marks the pair kept.
    void refresh();
    // What the last search found, in words; empty to show none.
    void showSearchResult(const QString& text);

    QListWidget* outputs() const { return outputs_; }
    QListWidget* inputs() const { return inputs_; }

signals:
    // Search was clicked: the window's owner runs the search, then calls refresh.
    void searchClicked();
    // The user chose an output and an input by hand (kept already).
    void pairChosen();

private:
    void choose();
    void showPair();

    DeviceLink& link_;
    const EditorSettings& settings_;
    QLabel* service_;
    QLabel* pair_;
    QLabel* result_;
    QListWidget* outputs_;
    QListWidget* inputs_;
    QPushButton* search_;
};

} // namespace korvo
