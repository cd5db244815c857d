#include "app/widgets/SceneButton.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace korvo {

SceneButton::SceneButton(int scene, QWidget* parent) : QToolButton(parent), scene_(scene)
{
    setAcceptDrops(true);
}

void SceneButton::setName(const QString& name)
{
    // A button takes "&" as the mark of a shortcut letter; doubled it shows as stored.
    setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The parent's font, or smaller until the name fits between the button's margins.
    constexpr int Margins = 8;
    constexpr int SmallestPixels = 8;
    QFont font = parentWidget() ? parentWidget()->font() : QApplication::font();
    const bool tooWide = QFontMetrics(font).horizontalAdvance(name) > width() - Margins;
    if (tooWide && font.pixelSize() > 0)
        while (font.pixelSize() > SmallestPixels && QFontMetrics(font).horizontalAdvance(name) > width() - Margins)
            font.setPixelSize(font.pixelSize() - 1);
    setFont(font);
    setToolTip(tooWide ? name : QString());
}

QMimeData* SceneButton::dragData(int scene)
{
    auto* data = new QMimeData;
    data->setData(SceneDragMimeType, QByteArray::number(scene));
    return data;
}

int SceneButton::draggedScene(const QMimeData* data)
{
    if (!data || !data->hasFormat(SceneDragMimeType))
        return 0;
    bool ok = false;
    const int scene = data->data(SceneDragMimeType).toInt(&ok);
    return ok ? scene : 0;
}

void SceneButton::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    pressedAt_ = e->position().toPoint();
    QToolButton::mousePressEvent(e);
}

void SceneButton::mouseMoveEvent(QMouseEvent* e)
{
    if (!pressed_ || !(e->buttons() & Qt::LeftButton) ||
        (e->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        QToolButton::mouseMoveEvent(e);
        return;
    }
    // A drag is no click: the button comes up without being clicked.
    pressed_ = false;
    setDown(false);
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData(scene_));
    // A see-through image of the button hangs below the pointer, leaving the
    // button under the pointer in view.
    const QPixmap image = grab();
    QPixmap faded(image.size());
    faded.setDevicePixelRatio(image.devicePixelRatio());
    faded.fill(Qt::transparent);
    {
        QPainter p(&faded);
        p.setOpacity(0.75);
        p.drawPixmap(0, 0, image);
    }
    drag->setPixmap(faded);
    drag->setHotSpot(QPoint(width() / 2, -6));
    drag->exec(Qt::MoveAction);
}

void SceneButton::dragEnterEvent(QDragEnterEvent* e)
{
    const int from = draggedScene(e->mimeData());
    if (from == 0 || from == scene_) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    showDropTarget(true);
}

void SceneButton::dragLeaveEvent(QDragLeaveEvent* e)
{
    showDropTarget(false);
    QToolButton::dragLeaveEvent(e);
}

void SceneButton::dropEvent(QDropEvent* e)
{
    showDropTarget(false);
    const int from = draggedScene(e->mimeData());
    if (from == 0 || from == scene_) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit sceneDropped(from, scene_);
}

void SceneButton::showDropTarget(bool target)
{
    dropTarget_ = target;
    update();
}

void SceneButton::paintEvent(QPaintEvent* e)
{
    QToolButton::paintEvent(e);
    if (!dropTarget_)
        return;
    // The drop's target: a light fill and a dashed border over the button.
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 200, 0, 70));
    p.setPen(QPen(QColor(0, 84, 153), 2, Qt::DashLine));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace korvo
