#pragma once
// Live View and Learn: while either is on, the controller's input stays open and
// what it brings shows on the picture (LiveState through ControllerPicture);
// with Learn, every message that belongs to a control selects that control. The
// input is the pair that answered last or was chosen by hand, found by one
// search when none is open. Searches and transfers pause the listening by
// themselves. When the controller's ports or the MIDI service go away, both turn
// themselves off and say why.

#include "editor/LiveState.h"

#include <QObject>
#include <QString>
#include <cstdio>
#include <deque>
#include <vector>

class QTimer;

namespace korvo {

class ControllerPicture;
class LinkPart;
struct EditorState;
struct ReceivedMessage;

class LiveViewPart : public QObject {
    Q_OBJECT
public:
    LiveViewPart(QObject* parent, LinkPart& links, ControllerPicture& picture, const EditorState& state);
    ~LiveViewPart() override;

    // Turns Live View or Learn on or off. Turning one on when the input is not
    // open searches for the controller once; when none answers, it stays off and
    // the reason comes back (empty when it is on).
    QString setLiveView(bool on);
    QString setLearn(bool on);
    bool liveView() const { return liveView_; }
    bool learning() const { return learn_; }

    // The pair was chosen by hand: listening starts again on it.
    QString reopen();

    // The live state shown, for tests.
    const LiveState& state() const { return live_; }

signals:
    // Both went off by themselves; why, in words.
    void stopped(const QString& why);
    // Learn heard a message of this control (a control-list entry) in this scene.
    void learned(int scene, int controlIndex);

private:
    QString listen();
    void update();
    void take(const std::vector<ReceivedMessage>& messages);
    void checkPorts();
    void stopAll(const QString& why);
    void tracePainted();

    LinkPart& links_;
    ControllerPicture& picture_;
    const EditorState& state_;
    LiveState live_;
    bool liveView_ = false;
    bool learn_ = false;
    bool registered_ = false;
    QTimer* watch_ = nullptr; // looks for the ports while listening
    std::vector<int> touched_;

    // KORVO_LIVE_TRACE names a file that gets, for every message shown, the time
    // from its arrival to the end of the paint that showed it (microseconds).
    std::FILE* trace_ = nullptr;
    std::deque<qint64> arrivals_; // steady-clock nanoseconds of messages not yet painted
    std::uint64_t traced_ = 0;    // messages whose paint was traced
};

} // namespace korvo
