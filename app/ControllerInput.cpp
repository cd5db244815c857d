/*
 * Opens and closes the device link's input tap so that it is open only while a listener is
 * registered, the controller is found and a MIDI input handle exists, and turns each wake-up into
 * at most one received signal. update is the only place that makes this choice. It compares the
 * wanted state both with its own flag and with the tap's flag, because searches and transfers
 * change the tap's flag without it. The socket notifier calls drain only when the stream offers a
 * wake descriptor.
 */
#include "app/ControllerInput.h"

#include <QSocketNotifier>

namespace korvo {

ControllerInput::ControllerInput(DeviceLink& link, QObject* parent) : QObject(parent), link_(link)
{
    if (link_.Tap.Stream.WakeDescriptor() >= 0) {
        // The notifier stays disabled until update opens the tap.
        notifier_ = new QSocketNotifier(link_.Tap.Stream.WakeDescriptor(), QSocketNotifier::Read, this);
        notifier_->setEnabled(false);
        connect(notifier_, &QSocketNotifier::activated, this, &ControllerInput::drain);
    }
}

// Whatever update last decided, the tap is closed when this object goes.
ControllerInput::~ControllerInput() { link_.Tap.Listening.store(false); }

void ControllerInput::addListener(const QObject* listener)
{
    if (listeners_.insert(listener).second)
        update();
}

void ControllerInput::removeListener(const QObject* listener)
{
    if (listeners_.erase(listener))
        update();
}

bool ControllerInput::listening() const { return open_; }

void ControllerInput::linkChanged() { update(); }

void ControllerInput::update()
{
    const bool open = !listeners_.empty() && !link_.Found.Empty() && link_.Handles.MidiInHandle;
    // Returning early needs both flags to agree: a search may have paused the tap while open_
    // stayed true.
    if (open == open_ && open == link_.Tap.Listening.load())
        return;
    // Old bytes are dropped before Listening turns true, and the decoder is reset, so no half
    // message from before is continued.
    if (open) {
        // What waits is from before: an earlier listening, or another input.
        link_.Tap.Stream.Discard();
        link_.Tap.Stream.Prefault();
        decoder_.Reset();
    }
    link_.Tap.Listening.store(open);
    if (notifier_)
        notifier_->setEnabled(open);
    // On closing, what arrived meanwhile is dropped as well.
    if (!open) {
        link_.Tap.Stream.Discard();
        decoder_.Reset();
    }
    // The signal follows open_ alone, not a tap that was only paused and restored.
    if (open != open_) {
        open_ = open;
        emit listeningChanged(open);
    }
}

void ControllerInput::drain()
{
    std::vector<ReceivedMessage> messages = decoder_.DrainFrom(link_.Tap.Stream);
    // The stream is emptied even while closed; only an open tap passes messages on.
    if (!messages.empty() && open_)
        emit received(messages);
}

} // namespace korvo
