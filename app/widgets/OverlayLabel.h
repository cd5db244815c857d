#pragma once
// A text label laid over the controller picture: centred, word-wrapping, breaking
// its line at a carriage return, transparent unless made opaque, and clickable
// (QLabel has no click) with the left button, reporting the keys held; a click gives it the keyboard focus.

#include <QLabel>
#include <QTextLayout>
#include <memory>
#include <vector>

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
    // Lays the text out afresh when it, the font or the width changed since the last time.
    void layOutText();

    QString caption_;
    // The text laid out as a text document lays out plain text: a paragraph per
    // line break, each wrapped at words, one below the other.
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    qreal laidHeight_ = 0;
    QString laidText_;
    QFont laidFont_;
    int laidWidth_ = -1;
    Qt::Alignment laidAlignment_;
    bool pressed_ = false;
    bool flash_ = false;
    bool marked_ = false;
};

} // namespace korvo
