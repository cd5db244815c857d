/*
 * Probes whether the ALSA sequencer or a JACK server can be reached, keeping each library's own
 * error output quiet during the probe. From those probes it picks the RtMidi API for a service, or
 * throws a message naming the service that failed. It also names APIs for messages and closes an
 * output's port with a pause afterwards.
 */
#include "device/RtMidiSupport.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace korvo {

namespace {

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
void QuietJack(const char*) {}

} // namespace

bool AlsaSequencerOpens()
{
    // A missing sequencer is an answer here, not something to print.
    snd_lib_error_set_handler(&QuietAlsa);
    snd_seq_t* seq = nullptr;
    // The sequencer is opened only to test that it can be, and is closed again straight away.
    const bool opens = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) == 0;
    if (opens)
        snd_seq_close(seq);
    // A null handler restores alsa-lib's default, so later errors print again.
    snd_lib_error_set_handler(nullptr);
    return opens;
}

void QuietenJackLibrary()
{
    jack_set_error_function(&QuietJack);
    jack_set_info_function(&QuietJack);
}

bool JackServerRuns()
{
    QuietenJackLibrary();
    jack_status_t status{};
    // JackNoStartServer means probing never starts a server; the status it fills in is not read.
    jack_client_t* client = jack_client_open("Korvo probe", JackNoStartServer, &status);
    if (client)
        jack_client_close(client);
    return client != nullptr;
}

RtMidi::Api ChooseMidiApi(std::optional<MidiService> asked)
{
    // Without a service asked for, the effective choice for Automatic decides.
    const MidiService service = asked ? *asked : EffectiveMidiService(MidiService::Automatic);
    const auto reached = ReachableService(service, [](MidiService s) {
        return s == MidiService::Alsa ? AlsaSequencerOpens() : JackServerRuns();
    });
    if (reached)
        return *reached == MidiService::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
    // Nothing was reached, so the message depends on the service that was asked for; Automatic
    // reaches the general message after the switch.
    switch (service) {
    case MidiService::Alsa:
        throw std::runtime_error("the ALSA sequencer cannot be opened (is the snd-seq module loaded?); "
                                 "to use JACK instead, give --service jack or set KORVO_MIDI_API=jack");
    case MidiService::Jack:
        throw std::runtime_error("no JACK server is running; start one, or use the ALSA sequencer with "
                                 "--service alsa or KORVO_MIDI_API=alsa");
    case MidiService::Automatic:
        break;
    }
    throw std::runtime_error("no MIDI service is available: the ALSA sequencer cannot be opened and no JACK "
                             "server is running; load the snd-seq module or start a JACK server");
}

std::string MidiApiName(RtMidi::Api api)
{
    switch (api) {
    case RtMidi::LINUX_ALSA:
        return "the ALSA sequencer";
    case RtMidi::UNIX_JACK:
        return "JACK";
    default:
        // Any other API uses RtMidi's own display name.
        return RtMidi::getApiDisplayName(api);
    }
}

void CloseOutputPort(RtMidiOut& out)
{
    try {
        out.closePort();
    } catch (const RtMidiError&) {
    }
    // The pause is taken even when closePort threw, so the buffer is never freed while a cycle may
    // still be reading it.
    std::this_thread::sleep_for(OutputCloseGrace);
}

} // namespace korvo
