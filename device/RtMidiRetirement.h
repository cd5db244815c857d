#pragma once
// What retiring RtMidi objects still takes: those made on a JACK server that has
// since stopped are never closed nor destroyed. Closing a client of the JACK
// library after its server stopped, once another client has come and gone,
// brings the library down (see JackPortWatcher::Stops); so such objects, and
// what their callbacks use, stay as they are until the program ends. All others
// are closed where their last user lets them go.

#include <memory>

namespace korvo {

// Shares clients (which tell ServerStopped()) and destroys them when the last
// user is done, unless their server stopped.
template <class Clients>
std::shared_ptr<Clients> Retirable(std::unique_ptr<Clients> clients)
{
    return std::shared_ptr<Clients>(clients.release(), [](Clients* c) {
        if (!c->ServerStopped())
            delete c;
    });
}

} // namespace korvo
