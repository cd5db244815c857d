/*
 * Drives Live View and Learn from the controller's input. While either is on, this part is a
 * listener of ControllerInput. Each received batch updates the live state and the picture, and in
 * Learn the last control touched is emitted as learned. A timer checks the pair's ports once a
 * second. A closed input, gone ports or a stopped service all end through stopAll, which turns
 * both modes off, closes the pair and emits stopped. When KORVO_LIVE_TRACE names a file, the delay
 * from each message's arrival to the paint that shows it is written there in microseconds.
 */
#include "app/LiveViewPart.h"

#include "app/ControllerInput.h"
#include "app/ControllerPicture.h"
#include "app/ControllerPictureWidget.h"
#include "app/LinkPart.h"
#include "device/InputDecoder.h"
#include "editor/EditorState.h"
#include "editor/MessageSources.h"

#include <QTimer>
#include <chrono>
#include <cstdlib>

namespace korvo {

namespace {

constexpr int PortWatchMs = 1000; // how often the ports are looked for while listening

const char* const PortsGoneText = "Live View has stopped: the controller's ports are gone (was it unplugged?).";
const char* const ServiceGoneText = "Live View has stopped: the MIDI service has stopped.";
const char* const NoLongerOpenText = "Live View has stopped: the controller's input is no longer open.";

qint64 Nanoseconds(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

} // namespace

LiveViewPart::LiveViewPart(QObject* parent, LinkPart& links, ControllerPicture& picture, const EditorState& state)
    : QObject(parent), links_(links), picture_(picture), state_(state), watch_(new QTimer(this))
{
    watch_->setInterval(PortWatchMs);
    connect(watch_, &QTimer::timeout, this, &LiveViewPart::checkPorts);
    ControllerInput& input = links_.input();
    connect(&input, &ControllerInput::received, this, &LiveViewPart::take);
    // A search that found nothing (a Read's, say) closes the input.
    connect(&input, &ControllerInput::listeningChanged, this, [this](bool listening) {
        // While a search or transfer runs, a closing of the input is left alone. Only a closing at
        // rest, while registered, stops both modes.
        if (!listening && registered_ && !links_.busy())
            stopAll(QString::fromLatin1(NoLongerOpenText));
    });
    if (const char* path = std::getenv("KORVO_LIVE_TRACE"); path && *path) {
        trace_ = std::fopen(path, "w");
        if (trace_)
            picture_.pictureWidget()->onPainted([this] { tracePainted(); });
    }
}

LiveViewPart::~LiveViewPart()
{
    if (trace_)
        std::fclose(trace_);
}

QString LiveViewPart::setLiveView(bool on)
{
    // Listening is started only when turning on while not yet registered. Turning off, or turning
    // on while registered, just sets the flag and lets update start or stop the timer.
    if (on && !registered_)
        if (QString why = listen(); !why.isEmpty())
            return why;
    liveView_ = on;
    update();
    return {};
}

QString LiveViewPart::setLearn(bool on)
{
    if (on && !registered_)
        if (QString why = listen(); !why.isEmpty())
            return why;
    learn_ = on;
    update();
    return {};
}

QString LiveViewPart::reopen()
{
    // Nothing is reopened when not listening, and the empty reason leaves the window nothing to
    // show.
    if (!registered_)
        return {};
    // The old pair is closed first so that listen searches afresh. A failure stops both modes.
    links_.closePair();
    if (QString why = listen(); !why.isEmpty()) {
        stopAll(why);
        return why;
    }
    return {};
}

// Opens the controller's input for this part: at once when a search has found
// the pair, else after one search (which tries the pair kept first).
QString LiveViewPart::listen()
{
    ControllerInput& input = links_.input();
    registered_ = true;
    input.addListener(this);
    if (!input.listening()) {
        const LinkResult found = links_.search();
        // A search can succeed and still leave the input closed. That case is reported as the
        // input no longer being open.
        if (!found.Ok() || !input.listening()) {
            // On failure the listener is removed again, so the part is not left half registered.
            registered_ = false;
            input.removeListener(this);
            return found.Ok() ? QString::fromLatin1(NoLongerOpenText) : QString::fromStdString(ReasonText(found));
        }
    }
    return {};
}

void LiveViewPart::update()
{
    if (liveView_ || learn_) {
        watch_->start();
        return;
    }
    watch_->stop();
    if (registered_) {
        registered_ = false;
        links_.input().removeListener(this);
    }
    // With both modes off, the live state, the picture's live marks and the trace queue are
    // cleared. traced_ catches up with the count already shown, so later paints trace only new
    // messages.
    live_.Clear();
    picture_.clearLive();
    arrivals_.clear();
    traced_ = picture_.liveMessagesShown();
}

void LiveViewPart::take(const std::vector<ReceivedMessage>& messages)
{
    if (!registered_)
        return;
    const MessageOwners* lastOwned = nullptr;
    MessageOwners owners;
    MessageOwners learnt;
    for (const ReceivedMessage& received : messages) {
        // For each message, its owners are looked up in the current scene, the live state applies
        // the message and collects the touched controls, and the picture shows them.
        owners = OwnersOf(state_.Bank, state_.Bank.CurrentScene, received.Message);
        touched_.clear();
        live_.Apply(state_.Bank, received.Message, owners, touched_);
        picture_.showLive(live_, touched_);
        if (trace_)
            arrivals_.push_back(Nanoseconds(received.Arrival));
        if (!owners.controls.empty()) {
            // owners is overwritten by the next message, so the owners are copied into learnt and
            // lastOwned points at that copy.
            learnt = owners;
            lastOwned = &learnt;
        }
    }
    // A batch selects once: the last control it touched (of duplicates, the first).
    if (learn_ && lastOwned)
        emit learned(lastOwned->scene, EntryOf(lastOwned->controls.front().control));
}

void LiveViewPart::checkPorts()
{
    DeviceLink& link = links_.link();
    // Skipped when not listening, while a command runs, with no ports, or before any pair has been
    // found.
    if (!registered_ || links_.busy() || !link.Ports || link.Found.Empty())
        return;
    switch (link.Ports->Presence(link.Found.Output, link.Found.Input)) {
    case PortPresence::Present:
        return;
    case PortPresence::Gone:
        stopAll(QString::fromLatin1(PortsGoneText));
        return;
    case PortPresence::ServiceGone:
        stopAll(QString::fromLatin1(ServiceGoneText));
        return;
    }
}

void LiveViewPart::stopAll(const QString& why)
{
    // update then sees both modes off, stops the timer, unregisters and clears the picture.
    liveView_ = learn_ = false;
    update();
    // The pair held open is not the controller's any more: the next listening
    // searches afresh.
    links_.closePair();
    emit stopped(why);
}

void LiveViewPart::tracePainted()
{
    const qint64 now = Nanoseconds(std::chrono::steady_clock::now());
    // Each paint accounts for the messages shown since the last one by popping one arrival per
    // newly shown message, oldest first, until the count is reached or the queue is empty. For
    // example, with traced_ at 5, shown at 8 and three arrivals queued, three lines are written
    // and traced_ becomes 8.
    for (const std::uint64_t shown = picture_.liveMessagesShown(); traced_ < shown && !arrivals_.empty(); ++traced_) {
        std::fprintf(trace_, "%lld\n", static_cast<long long>((now - arrivals_.front()) / 1000));
        arrivals_.pop_front();
    }
    std::fflush(trace_);
}

} // namespace korvo
