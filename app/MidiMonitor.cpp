/*
 * Shows what arrives on the controller's input as a three-column table in a window of its own.
 * ControllerInput::received feeds take, which turns each message into log lines using the words
 * context and the clock box, then starts a single-shot timer. When the timer fires, refresh resets
 * MonitorModel, which reads log_ directly. Showing the window registers it as a listener of the
 * input, and hiding or destroying it unregisters it. open searches once when the input is not
 * listening and keeps the reason for the status line, which listeningChanged also updates.
 */
#include "app/MidiMonitor.h"

#include "app/ControllerInput.h"
#include "app/LinkPart.h"
#include "app/widgets/WindowShortcuts.h"
#include "device/LinkResult.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace korvo {

// The log's lines as rows of three columns; reset as a whole when lines come,
// at most every RefreshMs, so that a flood costs the window little.
class MonitorModel : public QAbstractTableModel {
public:
    MonitorModel(const MonitorLog& log, QObject* parent) : QAbstractTableModel(parent), log_(log) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: valid parents have no children, and each row is one log line.
        return parent.isValid() ? 0 : static_cast<int>(log_.Lines().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const MonitorLine& line = log_.Lines()[static_cast<std::size_t>(index.row())];
        // Column 0 is the time, column 1 the message, and any other column the control it belongs
        // to.
        const std::string& text = index.column() == 0 ? line.time : index.column() == 1 ? line.message : line.owner;
        return QString::fromStdString(text);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const titles[] = {"Time", "Message", "Control"};
        // The section indexes the titles directly, so it must stay below 3, the column count.
        return QString::fromLatin1(titles[section]);
    }

    void Changed()
    {
        // A whole reset instead of row inserts, so that a batch of any size costs one re-read by
        // the view.
        beginResetModel();
        endResetModel();
    }

private:
    const MonitorLog& log_;
};

namespace {

// After the first batch the timer runs this long, so a flood gives at most one reset per 30 ms.
constexpr int RefreshMs = 30;

} // namespace

MidiMonitor::MidiMonitor(LinkPart& link, Words words, QWidget* parent)
    : QWidget(parent, Qt::Window), link_(link), input_(&link.input()), words_(std::move(words))
{
    setObjectName(QStringLiteral("MidiMonitor"));
    setWindowTitle(QStringLiteral("MIDI Monitor"));
    resize(640, 420);
    CloseOnEscape(this);

    model_ = new MonitorModel(log_, this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("MonitorList"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setStretchLastSection(true);
    // The time column fits a sample timestamp plus 16 pixels; the message column fits 32 widths of
    // "M", and the control column takes the rest.
    list_->setColumnWidth(0, list_->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 16);
    list_->setColumnWidth(1, list_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 32);

    showClock_ = new QCheckBox(QStringLiteral("Show clock and &sensing"), this);
    showClock_->setObjectName(QStringLiteral("ShowClock"));
    auto* clear = new QPushButton(QStringLiteral("C&lear"), this);
    clear->setObjectName(QStringLiteral("MonitorClear"));
    auto* copy = new QPushButton(QStringLiteral("&Copy as text"), this);
    copy->setObjectName(QStringLiteral("MonitorCopy"));
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setObjectName(QStringLiteral("MonitorStatus"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showClock_);
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(copy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    refreshTimer_ = new QTimer(this);
    // take starts this only when it is not already running, so batches within one interval share a
    // single refresh.
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(RefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, &MidiMonitor::refresh);
    connect(clear, &QPushButton::clicked, this, [this] {
        log_.Clear();
        // Refreshes at once instead of through the timer, so the emptied log is not shown as stale
        // rows.
        refresh();
    });
    connect(copy, &QPushButton::clicked, this, &MidiMonitor::copyAsText);

    ControllerInput& input = link_.input();
    connect(&input, &ControllerInput::received, this, &MidiMonitor::take);
    connect(&input, &ControllerInput::listeningChanged, this, &MidiMonitor::showStatus);
    showStatus();
}

MidiMonitor::~MidiMonitor()
{
    // input_ is a QPointer: when the input has already been destroyed it is null, and removal is
    // skipped.
    if (input_)
        input_->removeListener(this);
}

void MidiMonitor::open()
{
    // show() runs showEvent, which registers the listener before any search.
    show();
    raise();
    activateWindow();
    if (link_.input().listening())
        return;
    const LinkResult found = link_.search();
    // Success leaves problem_ empty, so the status falls back to listening or to "not found".
    problem_ = found.Ok() ? QString() : QString::fromStdString(ReasonText(found));
    showStatus();
}

QString MidiMonitor::statusText() const { return status_->text(); }

void MidiMonitor::showEvent(QShowEvent* event)
{
    // Registering on every show, paired with removal on hide, holds the input open only while the
    // window is visible.
    link_.input().addListener(this);
    QWidget::showEvent(event);
}

void MidiMonitor::hideEvent(QHideEvent* event)
{
    if (input_)
        input_->removeListener(this);
    QWidget::hideEvent(event);
}

void MidiMonitor::take(const std::vector<ReceivedMessage>& messages)
{
    // Batches that arrive while hidden are dropped.
    if (!isVisible())
        return;
    // The context is asked for per batch, so scene changes apply to later messages. The clock box
    // is read at arrival, so ticking it affects only messages that come afterwards.
    MonitorContext words = words_();
    words.showClock = showClock_->isChecked();
    for (const ReceivedMessage& r : messages)
        for (MonitorLine& line : LinesOf(r.Message, TimeOfDayOf(r.Arrival), r.LostBefore, words))
            log_.Add(std::move(line));
    if (!refreshTimer_->isActive())
        refreshTimer_->start();
}

void MidiMonitor::refresh()
{
    QScrollBar* bar = list_->verticalScrollBar();
    // Read before the reset changes the range, so the view follows new lines only when it was
    // already at the bottom.
    const bool atEnd = bar->value() == bar->maximum();
    model_->Changed();
    if (atEnd)
        list_->scrollToBottom();
}

void MidiMonitor::showStatus()
{
    const DevicePair& pair = link_.link().Found;
    // The order of the checks: listening names the found input; otherwise the last search's
    // reason; otherwise the general not-found text.
    if (link_.input().listening())
        status_->setText(QStringLiteral("Listening to %1.").arg(QString::fromStdString(pair.Input)));
    else if (!problem_.isEmpty())
        status_->setText(QStringLiteral("Not listening: %1").arg(problem_));
    else
        status_->setText(QStringLiteral("Not listening: the controller has not been found."));
}

void MidiMonitor::copyAsText() const
{
    QApplication::clipboard()->setText(QString::fromStdString(log_.Text()));
}

} // namespace korvo
