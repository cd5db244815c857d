#pragma once
// Edit > Check Scenes: a window of its own, beside the main window, listing the
// findings of the scene check for all four scenes (or "No problems found.").
// Choosing a finding asks the main window to show its scene and control.

#include "editor/SceneCheck.h"

#include <QWidget>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace korvo {

inline const QString NoProblemsText = QStringLiteral("No problems found.");

class CheckScenesWindow : public QWidget {
    Q_OBJECT
public:
    explicit CheckScenesWindow(QWidget* parent);

    // Lists the findings; the row chosen stays chosen while its text is still found.
    void showFindings(const std::vector<Finding>& findings);

signals:
    // A finding was chosen: its scene (1..4) and the control-list entry of its first control.
    void findingChosen(int scene, int controlIndex);
    // The window was shown or closed.
    void openChanged(bool open);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void choose(QListWidgetItem* item);

    QListWidget* FindingList = nullptr;
};

} // namespace korvo
