#pragma once
// The controller's input for the window's listeners (Live View, Learn, the MIDI
// Monitor). While at least one listener is registered and a search has found the
// controller, the link's tap is open; the window wakes when the MIDI service's
// thread has stored something (a socket notifier on the stream's descriptor, no
// polling), drains the stream, decodes it and hands the messages out in one
// signal per wake-up.
//
// Searches and transfers pause the tap by themselves (see InputTap); a search
// that finds nothing closes it, and linkChanged opens it again after one that
// finds the controller.

#include "device/DeviceLink.h"
#include "device/InputDecoder.h"

#include <QObject>
#include <set>
#include <vector>

class QSocketNotifier;

namespace korvo {

class ControllerInput : public QObject {
    Q_OBJECT
public:
    ControllerInput(DeviceLink& link, QObject* parent = nullptr);
    ~ControllerInput() override;

    // A listener wants the messages / no longer does. Registering twice counts once.
    void addListener(const QObject* listener);
    void removeListener(const QObject* listener);
    bool hasListeners() const { return !listeners_.empty(); }

    // True while messages reach the listeners: someone listens and the pair is found.
    bool listening() const;

    // After a search, or when the pair was closed: opens or closes the tap to match.
    void linkChanged();

    // Takes what waits now (normally done when woken).
    void drain();

signals:
    // The messages that arrived since the last signal, oldest first.
    void received(const std::vector<korvo::ReceivedMessage>& messages);
    // Listening started or stopped.
    void listeningChanged(bool listening);

private:
    void update();

    DeviceLink& link_;
    QSocketNotifier* notifier_ = nullptr;
    InputDecoder decoder_;
    std::set<const QObject*> listeners_;
    bool open_ = false;
};

} // namespace korvo
