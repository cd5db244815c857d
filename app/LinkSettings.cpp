/*
 * Reads and writes the link's settings under fixed keys: the MIDI service by its name, Verify
 * after Send as a bool, and the device pair as its output and input names.
 */
#include "app/LinkSettings.h"

#include "app/EditorSettings.h"


namespace korvo {

namespace {

const QString ServiceKey = QStringLiteral("Link/MidiService");
const QString VerifyKey = QStringLiteral("Link/VerifyAfterSend");
const QString OutputKey = QStringLiteral("Link/Output");
const QString InputKey = QStringLiteral("Link/Input");

} // namespace

MidiService StoredMidiService()
{
    const QString name = StoredSetting(ServiceKey).toString();
    // A missing or unknown name falls back to Automatic.
    return ParseMidiService(name.toStdString()).value_or(MidiService::Automatic);
}

void StoreMidiService(MidiService service)
{
    StoreSetting(ServiceKey, QString::fromLatin1(MidiServiceName(service)));
}

// Off when it was never stored.
bool StoredVerifyAfterSend() { return StoredSetting(VerifyKey, false).toBool(); }

void StoreVerifyAfterSend(bool on) { StoreSetting(VerifyKey, on); }

DevicePair StoredDevicePair()
{
    return {StoredSetting(OutputKey).toString().toStdString(), StoredSetting(InputKey).toString().toStdString()};
}

void StoreDevicePair(const DevicePair& pair)
{
    StoreSetting(OutputKey, QString::fromStdString(pair.Output));
    StoreSetting(InputKey, QString::fromStdString(pair.Input));
}

} // namespace korvo
