#pragma once
// Draws the controller picture stretched to the widget's bounds.

#include <QColor>
#include <QImage>
#include <QWidget>
#include <future>

namespace korvo {

class ControllerPictureWidget : public QWidget {
    Q_OBJECT
public:
    // With a background (the colour of what lies beneath), the picture at its
    // design size is drawn at once on a thread of its own, while the window builds
    // its other widgets, and kept: the first paint and every repaint under an
    // overlay label copy it. Without one, each paint draws it.
    explicit ControllerPictureWidget(QWidget* parent = nullptr, const QColor& background = QColor());
    ~ControllerPictureWidget() override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::future<QImage> drawing_;
    QImage drawn_;
};

} // namespace korvo
