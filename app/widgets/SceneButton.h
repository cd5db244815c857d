#pragma once
// A scene button of the scene bar: a checkable tool button that can be dragged
// onto another scene button, showing its scene's name whole: a name wider than the
// button is shown in a smaller font, and named in the tooltip. The drag carries the scene's number under a mime
// type of the editor's own; a drop onto another scene button reports both scenes,
// a drop onto itself or anywhere else does nothing.

#include <QPoint>
#include <QToolButton>

class QMimeData;

namespace korvo {

inline const QString SceneDragMimeType = QStringLiteral("application/x-korvo-scene");

class SceneButton : public QToolButton {
    Q_OBJECT
public:
    SceneButton(int scene, QWidget* parent);
    int scene() const { return scene_; }

    // Shows a scene's name as it is stored ("&" too), whole.
    void setName(const QString& name);

    // What a drag of scene carries.
    static QMimeData* dragData(int scene);
    // The scene a drag carries, or 0 when it carries none.
    static int draggedScene(const QMimeData* data);

signals:
    // A scene button was dropped onto this one.
    void sceneDropped(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void showDropTarget(bool target);

    int scene_;
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dropTarget_ = false; // a scene button is being dragged over this one
};

} // namespace korvo
