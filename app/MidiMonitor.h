#pragma once
// Communication > MIDI Monitor: a window of its own listing the last 1,000
// messages from the controller's input, newest last: the time, the message in
// words and the control it belongs to (by the scenes being edited, the current
// one first). Clock and active sensing are left out unless "Show clock and
// sensing" is ticked; Clear empties the list; Copy as text puts it on the
// clipboard, one tab-separated line per row.
//
// While it is shown it keeps the controller's input open (a listener of
// ControllerInput); opening it looks for the controller when no search has found
// it yet. Read and Send pause it; it goes on after them.

#include "device/InputDecoder.h"
#include "editor/MonitorLog.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QTableView;
class QTimer;

namespace korvo {

class ControllerInput;
class LinkPart;
class MonitorModel;

class MidiMonitor : public QWidget {
    Q_OBJECT
public:
    // The scenes, their current one and the note names the words come from, asked
    // for each batch of messages.
    using Words = std::function<MonitorContext()>;

    MidiMonitor(LinkPart& link, Words words, QWidget* parent);
    ~MidiMonitor() override;

    // Shows the window and, when the controller's input is not open, searches.
    void open();

    const MonitorLog& log() const { return log_; }
    QString statusText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void take(const std::vector<ReceivedMessage>& messages);
    void showStatus();
    void refresh();
    void copyAsText() const;

    LinkPart& link_;
    // The link's input; gone first when the main window closes with its parts.
    QPointer<ControllerInput> input_;
    Words words_;
    MonitorLog log_;
    MonitorModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QCheckBox* showClock_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    QString problem_; // why the last search found nothing
};

} // namespace korvo
