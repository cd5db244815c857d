#pragma once
// The controller picture part of the main window: the picture, the overlay labels
// laid over its controls (Label31..Label75, one per control-list entry after
// "Common"), the frame around the selected label, the control area's rounded
// rectangle and caption, and the scene button bar. A label knows its control
// index from the table it was built from.

#include "editor/ControlIndex.h"
#include "scene/SceneBank.h"

#include "app/ControllerArtwork.h"

#include <QElapsedTimer>
#include <QObject>
#include <array>
#include <functional>
#include <cstdint>
#include <span>
#include <vector>

class QFrame;
class QImage;
class QTimer;
class QToolButton;
class QWidget;

namespace korvo {

class ControllerPictureWidget;
class LiveState;
class OverlayLabel;
struct OverviewTexts;

class ControllerPicture : public QObject {
    Q_OBJECT
public:
    // Builds the picture, the frame, the control area's shape and caption and the
    // labels on client, lowest first.
    explicit ControllerPicture(QWidget* client);

    // Builds the scene button bar on client, above what is built before it; Alt+1
    // to Alt+4 (actions of window) click its buttons. Scene 1 is checked.
    void buildSceneBar(QWidget* client, QWidget* window);

    // Lights the labels of the selected control-list entries; "Common" lights
    // none. The frame goes with the current entry's label.
    void select(const std::vector<int>& entries, int current);
    // The frame around the current entry's label, or out of view beside it.
    void frameSelected(bool outOfView);
    // The tooltip of a control's label and body: summary(control-list entry).
    void showSummaries(std::function<QString(int)> summary);
    // At start-up: the frame out of view.
    void hideFrame();

    // The scene whose button is checked (1..4), or fallback when none is.
    int checkedScene(int fallback) const;
    void checkScene(int scene);

    // Marks the labels of the given control-list entries; the others lose their mark.
    void markControls(const std::vector<int>& controlIndexes);

    // The overview texts on the scene buttons and labels.
    void showOverview(const OverviewTexts& texts);

    // The controls one message touched (control-list entries), as live has them
    // now: knobs and sliders where they stand, pads and keys lit while held, and
    // their labels flashing for a moment. Changes are gathered and shown at most
    // once a frame, each time only the areas that changed.
    void showLive(const LiveState& live, std::span<const int> touched);
    // Every control at rest and no label flashing, at once.
    void clearLive();
    // Messages passed to showLive so far, and how many of them the picture shows.
    std::uint64_t liveMessages() const { return liveMessages_; }
    std::uint64_t liveMessagesShown() const { return liveShown_; }
    ControllerPictureWidget* pictureWidget() const { return Image1; }

signals:
    // A label or a control's body was clicked: the control-list entry it stands
    // for, and the keys held (Ctrl adds or removes, Shift selects a run).
    void controlClicked(int controlIndex, Qt::KeyboardModifiers modifiers);
    void sceneClicked();
    // A scene button was dragged onto another: swap the two scenes.
    void scenesDropped(int from, int to);

private:
    QFrame* Panel2 = nullptr; // the selection frame
    std::array<OverlayLabel*, OverlayLabelCount> Labels{}; // Label31..Label75, control-list order
    std::array<QToolButton*, SceneCount> SceneButtons{};
    OverlayLabel* SelectedLabel = nullptr; // the current entry's
    ControllerPictureWidget* Image1 = nullptr;
    std::function<QString(int)> summary_;

    // The live view's changes not shown yet, and the labels flashing.
    void showLiveFrame();
    void endFlashes();
    ControllerPose pose_;
    std::array<bool, OverlayLabelCount> changed_{};
    std::array<qint64, OverlayLabelCount> flashUntil_{}; // on clock_; 0: not flashing
    QElapsedTimer clock_;
    qint64 lastFrame_ = -1000;
    QTimer* frameTimer_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    std::uint64_t liveMessages_ = 0;
    std::uint64_t liveShown_ = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace korvo
