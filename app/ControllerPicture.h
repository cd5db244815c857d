#pragma once
// The controller picture part of the main window: the picture, the overlay labels
// laid over its controls (Label31..Label75, one per control-list entry after
// "Common"), the frame around the selected label, the control area's rounded
// rectangle and caption, and the scene button bar. A label knows its control
// index from the table it was built from.

#include "editor/ControlIndex.h"
#include "scene/SceneBank.h"

#include <QObject>
#include <array>

class QFrame;
class QImage;
class QToolButton;
class QWidget;

namespace korvo {

class OverlayLabel;
struct OverviewTexts;

// The picture the build drew over the window's blue, at its design size; a null
// image when the program holds none.
QImage PictureDrawnByTheBuild();

class ControllerPicture : public QObject {
    Q_OBJECT
public:
    // Builds the picture, the frame, the control area's shape and caption and the
    // labels on client, lowest first.
    explicit ControllerPicture(QWidget* client);

    // Builds the scene button bar on client, above what is built before it; Alt+1
    // to Alt+4 (actions of window) click its buttons. Scene 1 is checked.
    void buildSceneBar(QWidget* client, QWidget* window);

    // Lights the label of a control-list entry; entry 0 ("Common") lights none, and
    // an entry without a label changes nothing.
    void select(int controlIndex);
    // The frame around the label lit last, or out of view beside it.
    void frameSelected(bool outOfView);
    // At start-up: the frame out of view.
    void hideFrame();

    // The scene whose button is checked (1..4), or fallback when none is.
    int checkedScene(int fallback) const;
    void checkScene(int scene);

    // The overview texts on the scene buttons and labels.
    void showOverview(const OverviewTexts& texts);

signals:
    // A label was clicked: the control-list entry it stands for.
    void labelClicked(int controlIndex);
    void sceneClicked();

private:
    QFrame* Panel2 = nullptr; // the selection frame
    std::array<OverlayLabel*, OverlayLabelCount> Labels{}; // Label31..Label75, control-list order
    std::array<QToolButton*, SceneCount> SceneButtons{};
    OverlayLabel* SelectedLabel = nullptr;
};

} // namespace korvo
