// Any bytes as what the controller's input delivers: packets (each led by a byte
// giving its length) read into messages, put in words, and matched to controls of
// the shipped defaults. No byte may get lost, and a whole short message holds
// exactly its status's bytes.
#include "editor/MessageSources.h"
#include "editor/MidiMessage.h"
#include "editor/MonitorText.h"
#include "scene/DefaultParams.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

const korvo::NoteNames& Notes()
{
    static const korvo::NoteNames notes = korvo::LoadTextLines(KORVO_DATA_DIR "/NotePara.ini");
    return notes;
}

const korvo::SceneBank& Defaults()
{
    static const korvo::SceneBank bank = [] {
        korvo::SceneBank b;
        korvo::LoadDefaults(b, korvo::LoadTextLines(KORVO_DATA_DIR "/DefPara.ini"));
        b.Scenes[1].KonbCCNumber[0] = 20;
        b.Scenes[2].MIDICh[0] = 3;
        return b;
    }();
    return bank;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    korvo::MidiMessageReader reader;
    std::vector<korvo::MidiMessage> messages;
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        reader.Read(std::span(data + at + 1, length), messages);
        bytes += length;
        at += 1 + length;
    }
    reader.Flush(messages);

    std::size_t counted = 0;
    for (const auto& m : messages) {
        counted += m.length;
        const int expected = korvo::MidiMessageLength(m.status);
        if (m.kind != korvo::MidiKind::SystemExclusive && m.kind != korvo::MidiKind::StrayData && m.complete &&
            (m.length != static_cast<std::size_t>(expected) || m.data1 > 127 || m.data2 > 127))
            __builtin_trap();
        if (korvo::MessageText(m, Notes()).empty())
            __builtin_trap();
        for (int scene = 1; scene <= korvo::SceneCount; ++scene) {
            const auto owners = korvo::OwnersOf(Defaults(), scene, m);
            if (korvo::OwnersText(owners, m).empty())
                __builtin_trap();
        }
    }
    // A message started by running status counts its status too, so never fewer.
    if (counted < bytes)
        __builtin_trap();
    return 0;
}
