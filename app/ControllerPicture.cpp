/*
 * Builds and drives the picture part of the main window. The constructor places widgets on the
 * client lowest first, and buildSceneBar adds the scene bar above them. Selection, marks and
 * overview texts go straight to the overlay labels, where Labels[i] stands for control-list entry
 * i + 1. Live input works in two steps: showLive records the pose and the entries it changed, then
 * a single-shot frame timer runs showLiveFrame, at most once per FrameMs. showLiveFrame hands the
 * pose and the changed labels to the picture widget and starts their flashes, and endFlashes
 * re-arms itself for the next flash to expire. clearLive drops all of this at once.
 */
#include "app/ControllerPicture.h"

#include "app/ArtworkDrawnByTheBuild.h"
#include "app/ControllerArtwork.h"
#include "app/ControllerPictureWidget.h"
#include "app/LayoutPieces.h"
#include "app/OverlayLabelPlaces.h"
#include "app/TextConversion.h"
#include "app/widgets/OverlayLabel.h"
#include "app/widgets/PrerenderedLabel.h"
#include "app/widgets/SceneButton.h"
#include "editor/LiveState.h"
#include "editor/OverviewTexts.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace korvo {

namespace {

// Background of a lit (opaque) label.
const QColor SelectedLabelColour(0, 128, 255);
// Text colour of the labels whose table entry asks for lime; the others are black.
const QColor Lime(0, 255, 0);

constexpr qint64 FrameMs = 14; // at most one picture update in 14 ms: within a frame (60 a second) with the paint
constexpr qint64 FlashMs = 150; // how long a label flashes after its control's last message

} // namespace

ControllerPicture::ControllerPicture(QWidget* client) : QObject(client)
{
    // Lowest first: the picture, the selection frame, the rounded rectangle, then
    // the captions and overlay labels; the windowed controls lie above them all.
    Image1 = Place(new ControllerPictureWidget(client, PictureDrawnByTheBuild()), "Image1", PicturePlace);
    // The picture's body clicks use the same signature as controlClicked, so they are forwarded
    // unchanged.
    connect(Image1, &ControllerPictureWidget::bodyClicked, this, &ControllerPicture::controlClicked);

    Panel2 = Place(new QFrame(client), "Panel2", FrameStartPlace);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setLineWidth(1);
    // Clicks pass through the frame to the label beneath it.
    Panel2->setAttribute(Qt::WA_TransparentForMouseEvents);

    Place(new ShapeWidget(client, ControlAreaColour(), 12), "Shape1", ControlAreaPlace);

    QLabel* Label2 = Place(new PrerenderedLabel(ControlCaptionText(), ControlCaptionDrawnByTheBuild(), client),
                           "Label2", ControlCaptionPlace);
    Label2->setFont(ControlCaptionFont());
    FixedText(Label2);

    // Overlay labels, Label31..Label75 in control-list order.
    const auto& places = OverlayLabelPlaces;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& p = places[i];
        // Entry 0 of the control list is "Common", so label i stands for entry i + 1.
        const int controlIndex = static_cast<int>(i) + 1;
        const QByteArray name = "Label" + QByteArray::number(FirstLabelNumber + static_cast<int>(i));
        auto* label = Place(new OverlayLabel(client), name.constData(), p.left, p.top, p.width, p.height);
        QPalette lp = label->palette();
        lp.setColor(QPalette::Window, SelectedLabelColour);
        lp.setColor(QPalette::WindowText, p.lime ? Lime : QColor(Qt::black));
        label->setPalette(lp);
        const auto kind = ControlAt(controlIndex).kind;
        // A placeholder caption by kind, until showOverview supplies the real texts.
        label->setCaption(kind == ControlKind::Knob || kind == ControlKind::Slider ? QStringLiteral("Enable")
                                                                                   : QStringLiteral("CC# 123"));
        connect(label, &OverlayLabel::clicked, this,
                [this, controlIndex](Qt::KeyboardModifiers modifiers) { emit controlClicked(controlIndex, modifiers); });
        // Tooltips on the labels are answered in eventFilter from summary_.
        label->installEventFilter(this);
        Labels[i] = label;
    }
    // frameSelected has a label to frame even before the first select.
    SelectedLabel = Labels[0];

    // lastFrame_ starts at -1000, so the first frame's delay clamps to 0.
    clock_.start();
    frameTimer_ = new QTimer(this);
    frameTimer_->setSingleShot(true);
    // Fires close to the requested time, so frames keep their FrameMs spacing.
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, &ControllerPicture::showLiveFrame);
    flashTimer_ = new QTimer(this);
    flashTimer_->setSingleShot(true);
    connect(flashTimer_, &QTimer::timeout, this, &ControllerPicture::endFlashes);
}

void ControllerPicture::buildSceneBar(QWidget* client, QWidget* window)
{
    QWidget* Panel1 = Place(new QWidget(client), "Panel1", SceneBarPlace);
    Panel1->setFont(ArialPixels(14));
    auto* sceneGroup = new QButtonGroup(window);
    sceneGroup->setExclusive(true);
    for (int n = 0; n < SceneCount; ++n) {
        const QByteArray shapeName = "Shape" + QByteArray::number(n + 2);
        // The shapes are made before the buttons so that they lie beneath them; the scene at index
        // n sits n strides to the right (scene 3 at SceneShapePlace.left + 2 * SceneStride).
        Place(new ShapeWidget(Panel1, Qt::white, 0), shapeName.constData(), SceneShapePlace.left + n * SceneStride,
              SceneShapePlace.top, SceneShapePlace.width, SceneShapePlace.height);
    }
    for (int n = 0; n < SceneCount; ++n) {
        const QByteArray name = "SceneButton" + QByteArray::number(n + 1);
        auto* button = Place(new SceneButton(n + 1, Panel1), name.constData(), SceneButtonPlace.left + n * SceneStride,
                             SceneButtonPlace.top, SceneButtonPlace.width, SceneButtonPlace.height);
        button->setName(QStringLiteral("SCENE%1").arg(n + 1));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton { background: white; border: none; color: black; }"
                                             "QToolButton:checked { background: rgb(204, 228, 247);"
                                             " border: 1px inset rgb(0, 84, 153); }"
                                             "QToolButton:hover:!checked { background: rgb(229, 241, 251); }"));
        // The group is exclusive, so checking one scene unchecks the others.
        sceneGroup->addButton(button);
        connect(button, &QToolButton::clicked, this, &ControllerPicture::sceneClicked);
        connect(button, &SceneButton::sceneDropped, this, &ControllerPicture::scenesDropped);
        // Alt+1 to Alt+4 click the button; the button's own shortcut would follow its text.
        auto* key = new QAction(window);
        key->setObjectName(QStringLiteral("SceneKey%1").arg(n + 1));
        // The key codes for 1 to 4 follow one another, so n from 0 to 3 gives Alt+1 to Alt+4.
        key->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + n)));
        key->setShortcutContext(Qt::WindowShortcut);
        connect(key, &QAction::triggered, button, &QToolButton::click);
        window->addAction(key);
        SceneButtons[static_cast<std::size_t>(n)] = button;
    }
    // Scene 1 is checked at the start; checkedScene reads this later.
    SceneButtons[0]->setChecked(true);
}

void ControllerPicture::select(const std::vector<int>& entries, int current)
{
    // current runs from 0 ("Common") to OverlayLabelCount; any other value ignores the whole call,
    // lighting included.
    if (current < 0 || current > OverlayLabelCount)
        return;
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        const bool lit = std::find(entries.begin(), entries.end(), static_cast<int>(i) + 1) != entries.end();
        // Only labels whose lit state differs are changed.
        if (Labels[i]->isOpaque() != lit)
            Labels[i]->setOpaque(lit);
    }
    // With "Common" current, the frame's label stays where it was.
    if (current >= 1)
        SelectedLabel = Labels[static_cast<std::size_t>(current - 1)];
}

void ControllerPicture::showSummaries(std::function<QString(int)> summary)
{
    // One copy stays here for the labels' tooltips; the picture widget gets the other for the
    // bodies.
    summary_ = summary;
    Image1->answerBodies(std::move(summary));
}

bool ControllerPicture::eventFilter(QObject* watched, QEvent* e)
{
    // Only tooltips on the labels are handled, and only once summaries are set; the label's place
    // in Labels plus one is its entry. Returning true keeps the label from showing a tooltip of
    // its own.
    if (e->type() == QEvent::ToolTip && summary_) {
        const auto at = std::find(Labels.begin(), Labels.end(), watched);
        if (at != Labels.end()) {
            auto* label = *at;
            const int entry = static_cast<int>(at - Labels.begin()) + 1;
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), summary_(entry), label);
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

void ControllerPicture::frameSelected(bool outOfView)
{
    Panel2->hide();
    const QRect r = SelectedLabel->geometry();
    // The frame lies one pixel outside the label on every side: a label at (100, 50) sized 40 x 20
    // gives a frame at (99, 49) sized 42 x 22. Out of view, only x becomes FrameOutOfView.
    Panel2->setGeometry(outOfView ? FrameOutOfView : r.left() - 1, r.top() - 1, r.width() + 2, r.height() + 2);
    Panel2->show();
}

void ControllerPicture::hideFrame()
{
    // Only x moves, so the frame keeps its size and height for frameSelected.
    Panel2->move(FrameOutOfView, Panel2->y());
}

int ControllerPicture::checkedScene(int fallback) const
{
    // Scenes are 1-based, and SceneButtons holds scene n at n - 1.
    for (int n = 1; n <= SceneCount; ++n)
        if (SceneButtons[static_cast<std::size_t>(n - 1)]->isChecked())
            return n;
    return fallback;
}

void ControllerPicture::checkScene(int scene)
{
    // scene has to be 1..SceneCount; it is not checked here.
    SceneButtons[static_cast<std::size_t>(scene - 1)]->setChecked(true);
}

void ControllerPicture::markControls(const std::vector<int>& controlIndexes)
{
    for (std::size_t i = 0; i < Labels.size(); ++i)
        Labels[i]->setMarked(std::find(controlIndexes.begin(), controlIndexes.end(), static_cast<int>(i) + 1) !=
                             controlIndexes.end());
}

void ControllerPicture::showOverview(const OverviewTexts& texts)
{
    for (std::size_t s = 0; s < SceneButtons.size(); ++s)
        static_cast<SceneButton*>(SceneButtons[s])->setName(ShownText(texts.sceneButtons[s]));
    for (std::size_t i = 0; i < Labels.size(); ++i)
        if (texts.labels[i])
            Labels[i]->setCaption(ShownText(*texts.labels[i]));
    Panel2->update();
}

void ControllerPicture::showLive(const LiveState& live, std::span<const int> touched)
{
    // Counted on every call; showLiveFrame brings liveShown_ up to this count, so the difference
    // is the messages not yet drawn.
    ++liveMessages_;
    for (const int entry : touched) {
        const ControlRef control = ControlAt(entry);
        // element is the control's position within its kind, which indexes the matching pose
        // array.
        const auto k = static_cast<std::size_t>(control.element);
        switch (control.kind) {
        case ControlKind::Knob:
            // With no travel known, -1 puts the control at rest.
            pose_.knobs[k] = live.Travel(entry).value_or(-1);
            break;
        case ControlKind::Slider:
            pose_.sliders[k] = live.Travel(entry).value_or(-1);
            break;
        case ControlKind::Pad:
            pose_.pads[k] = live.Held(entry);
            break;
        case ControlKind::Key:
            pose_.keys[k] = live.Held(entry);
            break;
        default:
            // Entries of other kinds are neither posed nor marked as changed.
            continue;
        }
        changed_[static_cast<std::size_t>(entry - 1)] = true;
    }
    // While a frame is pending, new changes join it. Otherwise the delay is whatever remains of
    // FrameMs since the last frame, clamped to 0..FrameMs: last frame at 100 ms and now 105 gives
    // 9 ms; now 130 gives -16, so it fires at once.
    if (!frameTimer_->isActive())
        frameTimer_->start(static_cast<int>(std::clamp<qint64>(lastFrame_ + FrameMs - clock_.elapsed(), 0, FrameMs)));
}

void ControllerPicture::showLiveFrame()
{
    const qint64 now = clock_.elapsed();
    lastFrame_ = now;
    std::vector<int> labels;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i])
            continue;
        changed_[i] = false;
        // Zero-based label indexes, which are what setPose and LiveArea expect.
        labels.push_back(static_cast<int>(i));
        Labels[i]->setFlash(true);
        // Each new change pushes that label's flash out to FlashMs from this frame.
        flashUntil_[i] = now + FlashMs;
    }
    liveShown_ = liveMessages_;
    Image1->setPose(pose_, labels);
    // A running flash timer is left alone; endFlashes re-arms it for any later deadlines.
    if (!labels.empty() && !flashTimer_->isActive())
        flashTimer_->start(static_cast<int>(FlashMs));
}

void ControllerPicture::endFlashes()
{
    const qint64 now = clock_.elapsed();
    // next is the earliest deadline still ahead, and 0 means none is left. With deadlines at 250
    // and 300 and now at 250, the first flash ends and the timer is set for 50 ms.
    qint64 next = 0;
    for (std::size_t i = 0; i < flashUntil_.size(); ++i) {
        if (flashUntil_[i] == 0)
            continue;
        if (flashUntil_[i] <= now) {
            flashUntil_[i] = 0;
            Labels[i]->setFlash(false);
        } else if (next == 0 || flashUntil_[i] < next) {
            next = flashUntil_[i];
        }
    }
    if (next != 0)
        flashTimer_->start(static_cast<int>(next - now));
}

void ControllerPicture::clearLive()
{
    // With both timers stopped, no pending frame or flash end acts on the state cleared below.
    frameTimer_->stop();
    flashTimer_->stop();
    std::vector<int> labels;
    // Every label is passed on, so every control's area is painted again at rest.
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        labels.push_back(static_cast<int>(i));
        Labels[i]->setFlash(false);
    }
    changed_ = {};
    flashUntil_ = {};
    pose_ = {};
    // Counts as shown, because the cleared pose is drawn at once.
    liveShown_ = liveMessages_;
    Image1->setPose(pose_, labels);
}

} // namespace korvo
