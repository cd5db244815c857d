#pragma once
// A text label laid over the controller picture: centred, word-wrapping, breaking
// its line at a carriage return, transparent unless made opaque, and clickable
// (QLabel has no click) with the left button, reporting the keys held; a click gives it the keyboard focus.

#include <QLabel>

namespace korvo {

class OverlayLabel : public QLabel {
    Q_OBJECT
public:
    explicit OverlayLabel(QWidget* parent = nullptr);

    // The caption as given, carriage returns included.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    void setOpaque(bool opaque);
    bool isOpaque() const { return autoFillBackground(); }

    // A light over the label, while the control it stands for is played.
    void setFlash(bool flash);
    bool isFlashing() const { return flash_; }

    // Marked: an outline in a colour of its own around the text (the controls the
    // scene check found something in).
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }

signals:
    void clicked(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString caption_;
    bool pressed_ = false;
    bool flash_ = false;
    bool marked_ = false;
};

} // namespace korvo
