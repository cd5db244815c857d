#pragma once
// Draws the controller picture stretched to the widget's bounds.

#include <QImage>
#include <QWidget>

namespace korvo {

class ControllerPictureWidget : public QWidget {
    Q_OBJECT
public:
    // drawn: the picture already drawn at its design size over what lies beneath
    // it; each paint at that size copies its pixels. Without it (or at another size
    // or on a high-density screen) each paint draws the picture.
    explicit ControllerPictureWidget(QWidget* parent = nullptr, const QImage& drawn = QImage());

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage drawn_;
};

} // namespace korvo
